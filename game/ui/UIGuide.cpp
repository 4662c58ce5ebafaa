/*
 * Registers the window type; its guide behaviour comes from GuideWindow.
 */
#include "game/ui/UIGuide.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIGuide, BASE_UI_FIELDS);
