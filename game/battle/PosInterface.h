#pragma once
// Something with a place on the battlefield.
#include "engine/math/Vector.h"

class PosInterface {
public:
    virtual ~PosInterface() = default;
    // World position of the thing.
    virtual Vector3 CurrentPos() const = 0;
};
