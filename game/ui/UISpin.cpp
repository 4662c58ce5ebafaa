#include "game/ui/UISpin.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UISpin, BASE_UI_FIELDS);
