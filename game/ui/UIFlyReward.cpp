#include "game/ui/UIFlyReward.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIFlyReward, BASE_UI_FIELDS);
