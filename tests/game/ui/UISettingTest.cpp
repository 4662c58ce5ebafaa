/*
 * Drives the settings window through the real battle screen and checks that each switch takes
 * effect with the press that flips it. Press fires a button's listeners and steps a frame, and
 * Label reads back the text on a switch. The test is one sequence, so later counts depend on the
 * earlier presses.
 */
#include "GameUITest.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SystemManager.h"
#include "game/services/Haptics.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UISetting.h"

namespace {
class UISettingTest : public BattleUITest {
protected:
    // Presses a button of the battle screen or an open window, as a tap would.
    void Press(const std::string& path) {
        Node* n = nullptr;
        // The first root holding the path wins, so a path found in UIPlay would shadow the same
        // path in UISetting.
        for (const char* root : {"UIPlay", "UISetting"})
            if (Node* top = Node::FindInScene(root); top && !n) n = top->Find(path);
        ASSERT_NE(n, nullptr) << path;
        n->GetComponent<Button>()->onClick.Invoke();
        Step();
    }
    std::string Label(const char* row) {
        Node* n = Node::FindInScene("UISetting")->Find(std::string("Panel/Rows/") + row + "/btn_" + row + "/label");
        return n ? n->GetComponent<Text>()->text : "";
    }
};
} // namespace

TEST_F(UISettingTest, TheGearOpensTheSwitchesThatApplyAtOnce) {
    Press("TopBar/btn_setting");
    UISetting* window = UI::Instance()->GetForm<UISetting>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->node->activeInHierarchy());
    EXPECT_EQ(Label("sound"), "ON");
    EXPECT_EQ(Label("vibration"), "ON");
    EXPECT_EQ(GameHaptics::Count(HapticTypes::Selection), 1) << "the gear's press is felt";
    EXPECT_EQ(Node::FindInScene("UISetting")->Find("Panel/Title/lb_title")->GetComponent<Text>()->text, "SETTINGS");

    Press("Panel/Rows/vibration/btn_vibration");
    EXPECT_FALSE(SystemManager::Instance()->Vibration());
    EXPECT_EQ(Label("vibration"), "OFF");
    // Read after vibration went off, so a pulse from that press itself can't upset the comparison.
    int felt = GameHaptics::Count(HapticTypes::Selection);
    Press("Panel/Rows/sound/btn_sound");
    EXPECT_EQ(GameHaptics::Count(HapticTypes::Selection), felt) << "vibration is off";
    EXPECT_FALSE(SystemManager::Instance()->Sound());
    EXPECT_EQ(Label("sound"), "OFF");

    int clicks = AudioDevice::Plays("Click");
    Press("Panel/btn_close");
    EXPECT_EQ(AudioDevice::Plays("Click"), clicks) << "sound is off";
    // Gives the window time to finish closing before its node is checked.
    StepSeconds(0.5f);
    EXPECT_FALSE(window->node->activeInHierarchy());
}
