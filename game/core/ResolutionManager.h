#pragma once
#include "game/core/SingletonMonoBehavior.h"

// The frame-rate watchdog (stand-in until it lands).
class ResolutionManager : public SingletonMonoBehavior<ResolutionManager> {
public:
    bool isStartCheck = false;
};
