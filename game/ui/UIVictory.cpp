/*
 * Closes the window before reloading the scene, whatever button name arrives.
 */
#include "game/ui/UIVictory.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UIVictory, BASE_UI_FIELDS);

void UIVictory::OnClick(const std::string&) {
    CloseForm();
    WorldManager::Instance()->ReloadScene();
}
