#include "game/ui/UIStore.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIStore, BASE_UI_FIELDS);
