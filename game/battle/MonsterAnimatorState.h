#pragma once
// The integer a monster model's animation controller follows ("AnimatorState").
#include "game/core/EnumNames.h"

enum class MonsterAnimatorState { Idle = 0, Walk = 1, Attack = 2, Damage = 3, Die = 4 };
ENUM_NAMES(MonsterAnimatorState, Idle, Walk, Attack, Damage, Die);
