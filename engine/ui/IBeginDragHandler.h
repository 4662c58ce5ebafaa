#pragma once
// Implemented by components that want to hear when a pointer that went down on the node has moved past the
// drag threshold. The EventSystem calls it on the nearest node, from the one under the pointer upwards, that
// has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
