/*
 * Registers the window with the shared base fields and nothing more.
 */
#include "game/ui/UIOffline.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIOffline, BASE_UI_FIELDS);
