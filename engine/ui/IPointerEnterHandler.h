#pragma once
// Implemented by components that want to hear when a pointer moves onto the node or a child.
// The EventSystem calls it on the nearest node, from the one under the
// pointer upwards, that has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
