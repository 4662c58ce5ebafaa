#include "game/ui/UIOffline2.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIOffline2, BASE_UI_FIELDS);
