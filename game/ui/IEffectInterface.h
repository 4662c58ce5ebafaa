#pragma once
// Where gold and diamond effects fly to: the screen points of the counters.
// The battle HUD registers itself with the window manager as the one answer.
#include "engine/math/Vector.h"

class IEffectInterface {
public:
    virtual ~IEffectInterface() = default;
    virtual Vector2 GoldEffectScreenPoint() = 0;
    virtual Vector2 DiamondEffectScreenPoint() = 0;
};
