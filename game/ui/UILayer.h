#pragma once
// The draw layers of windows. The number is also the sort order of the
// window's canvas; layers below NORMALPLUS are drawn by the UI camera, the
// others are screen overlays on top of everything. Which window goes on
// which layer, and how popups stack, is told in UI.h.
#include "game/core/EnumNames.h"

enum class UILayer {
    NONE = 0,
    BACKGROUND = 1,
    NORMAL = 2,
    NORMALPLUS = 3,
    ADDITION = 4,
    TOP = 5,
    NOTICE = 6,
    SHADE = 7,
    DEBUG = 8,
};
ENUM_NAMES(UILayer, NONE, BACKGROUND, NORMAL, NORMALPLUS, ADDITION, TOP, NOTICE, SHADE, DEBUG);
