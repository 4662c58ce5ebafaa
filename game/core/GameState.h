#pragma once
#include "game/core/EnumNames.h"

// The game states; the number is the order of the start-up walk.
enum class GameState { None = 0, Loading, InitManger, LoadAsset, Login, Main, LoadBattle, Battle, Pause };
ENUM_NAMES(GameState, None, Loading, InitManger, LoadAsset, Login, Main, LoadBattle, Battle, Pause);
