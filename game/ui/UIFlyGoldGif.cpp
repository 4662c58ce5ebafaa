#include "game/ui/UIFlyGoldGif.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIFlyGoldGif, BASE_UI_FIELDS);
