#pragma once
// Implemented by components that want to hear when a pointer goes down and up on the same node.
// The EventSystem calls it on the nearest node, from the one under the
// pointer upwards, that has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
