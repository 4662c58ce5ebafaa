// The window a second game shows on a save another game holds.
#include "GameUITest.h"

#include "engine/platform/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/SaveInUseScreen.h"

namespace {
// Uses the fixture that does not boot the game, so no battle runs and nothing but the screen
// itself could fill the store.
class SaveInUseScreenTest : public UIAssetsTest {};
} // namespace

TEST_F(SaveInUseScreenTest, ItNamesTheSaveAndItsCloseEndsTheRunTouchingNoStore) {
    ASSERT_TRUE(SaveInUseScreen::Build("/home/player/.local/share/bulwark/save.db"));
    Step(2);
    // The texts and the button are found by node name, so renaming a node in the screen breaks
    // these lookups.
    Node* panel = Node::FindInScene("Canvas")->Find("Panel");
    ASSERT_TRUE(panel);
    const std::string said = panel->Find("lb_message")->GetComponent<Text>()->text;
    EXPECT_NE(said.find("/home/player/.local/share/bulwark/save.db"), std::string::npos) << said;
    EXPECT_NE(said.find("Nothing was changed"), std::string::npos) << said;
    EXPECT_FALSE(Engine::quitRequested());
    // Runs the button's handler directly, without a simulated pointer.
    panel->Find("btn_close")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(Engine::quitRequested());
    EXPECT_TRUE(PlayerPrefs::All().empty()) << "the screen reads and writes no save";
}
