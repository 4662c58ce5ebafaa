#pragma once
#include "game/core/SingletonMonoBehavior.h"

// Touch input into events (stand-in until input lands).
class TouchScreen : public SingletonMonoBehavior<TouchScreen> {
public:
    void SetIsStartTime(bool value) { isStartTime = value; }
    bool isStartTime = false;
};
