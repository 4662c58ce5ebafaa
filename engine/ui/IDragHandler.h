#pragma once
// Implemented by components that want to hear when the dragging pointer moves.
// The EventSystem calls it on the nearest node, from the one under the
// pointer upwards, that has an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
