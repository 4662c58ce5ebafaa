#pragma once
// The steps of the merge tutorial.
#include "game/core/EnumNames.h"

enum class ComplexGuideType {
    None = 0,
    Complex = 1,
    End = 2,
};
ENUM_NAMES(ComplexGuideType, None, Complex, End);
