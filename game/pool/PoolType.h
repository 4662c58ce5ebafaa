/*
 * Lists the shared pool kinds; their names also name the pool nodes.
 */
#pragma once
#include "game/core/EnumNames.h"
enum class PoolType { None = 0, TextAnimation = 1, AppleEffect = 2, ShowEffect = 3, ComplexEffect = 4, Finger = 5 };
ENUM_NAMES(PoolType, None, TextAnimation, AppleEffect, ShowEffect, ComplexEffect, Finger);
