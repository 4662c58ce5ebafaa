#pragma once
// The kind of a change of health; it picks the colour of the floating number.
#include "game/core/EnumNames.h"

enum class DamageType { Normal = 0, Critical = 1, Recover = 2 };
ENUM_NAMES(DamageType, Normal, Critical, Recover);
