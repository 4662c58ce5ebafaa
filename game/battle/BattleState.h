#pragma once
// The states of the battle machine.
#include "game/core/EnumNames.h"

enum class BattleState {
    Init = 0,     // waiting until the battle can start
    ShowWave = 1, // announcing the wave
    PlayWave = 2, // the wave is fought
    NextWave = 3, // the wave is won; pause before the next one
    End = 4,      // the rampart has fallen
};
ENUM_NAMES(BattleState, Init, ShowWave, PlayWave, NextWave, End);
