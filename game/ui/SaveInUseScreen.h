#pragma once
// The screen of a game started in a window on a save another game is
// playing (Scenes/SaveInUse): it says which save is in use and that nothing
// was changed, and closing it (CLOSE or the window's own close) ends the
// run. It reads and writes no save; the host shows it instead of the game.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

class Button;
class Text;

class SaveInUseScreen : public Component {
public:
    Ref<Text> lb_message;
    Ref<Button> btn_close;

    // The text the next screen shows (set before building the scene).
    static void SetMessage(std::string_view message) { message_ = message; }
    // Builds Scenes/SaveInUse saying that the save at path is in use. False,
    // after logging why, when the scene cannot be built.
    static bool Build(const std::string& path);

    void Start() override;

private:
    static inline std::string message_ =
        "Another Bulwark is playing this save.\n\nClose that game first, then start this one again.";
};
