#include "game/ui/UIEffect.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIEffect, BASE_UI_FIELDS);
