/*
 * Registers the loading window with just the fields windows share.
 */
#include "game/ui/UILoading.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UILoading, BASE_UI_FIELDS);
