#include "game/ui/UIRampartInfo.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIRampartInfo, BASE_UI_FIELDS);
