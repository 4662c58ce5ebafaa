#pragma once
// The integer a hero model's animation controller follows ("AnimatorState").
#include "game/core/EnumNames.h"

enum class HeroAnimatorState { Idle = 0, Attack = 1 };
ENUM_NAMES(HeroAnimatorState, Idle, Attack);
