#pragma once
// Implemented by components that want to hear when a pointer goes down on the node (or a child without its
// own handler). The EventSystem calls it on the nearest node, from the one under the pointer upwards, that
// has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
