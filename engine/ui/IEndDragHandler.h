#pragma once
// Implemented by components that want to hear when the dragging pointer is released.
// The EventSystem calls it on the nearest node, from the one under the
// pointer upwards, that has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
