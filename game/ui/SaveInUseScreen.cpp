/*
 * Stores the message in a static member, then builds the scene whose component picks it up in
 * Start and wires the close button to quit the program.
 */
#include "game/ui/SaveInUseScreen.h"

#include "engine/assets/SceneAssets.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(SaveInUseScreen, lb_message, btn_close);

bool SaveInUseScreen::Build(const std::string& path) {
    // Must precede the scene build: Start reads message_ once, so a later change would not reach
    // the label.
    SetMessage("Another Bulwark is playing this save:\n" + path +
               "\n\nClose that game first, then start this one again. Nothing was changed.");
    Scene::Active()->name = "SaveInUse";
    if (!SceneAssets::Build("SaveInUse")) {
        Debug::LogError("[SaveInUseScreen]: the scene Scenes/SaveInUse could not be loaded");
        return false;
    }
    return true;
}

void SaveInUseScreen::Start() {
    if (lb_message) lb_message->text = message_;
    Debug::Log("[SaveInUseScreen]: the window says that the save is in use until it is closed");
    if (btn_close) btn_close->onClick.AddListener([] { Engine::Quit(); });
}
