/*
 * Registers a window that adds no fields to the base.
 */
#include "game/ui/UIMain.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIMain, BASE_UI_FIELDS);
