#pragma once
// Implemented by components that want to hear when the pointer that went down on the node is released
// (wherever it is). The EventSystem calls it on the nearest node, from the one under the pointer upwards,
// that has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
