#pragma once
// Implemented by components that want to hear when a pointer leaves the node and its children.
// The EventSystem calls it on the nearest node, from the one under the
// pointer upwards, that has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
