/*
 * Drives three toggles that share one group, by clicks and by direct calls, and checks their
 * state, check marks and notifications. Every listener of the fixture appends the node's name with
 * "+ " or "- " to one shared log, so a test compares both which toggles were told and in what
 * order. The last test builds its own nodes instead and needs only a frame, no click.
 */
#include "UIFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>

namespace {
class ToggleTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas();
        group = canvas->node->AddComponent<ToggleGroup>();
        const char* names[] = {"toggle_Hero", "toggle_Wall", "toggle_Arrow"};
        for (int i = 0; i < 3; ++i) {
            // Centres lie at x = -200, 0 and 200 from the canvas centre; a width of 150 leaves
            // gaps of 50, so a click hits one toggle.
            Image* bg = MakeGraphic(canvas->transform, names[i], {-200.0f + 200.0f * i, 0}, {150, 60});
            Toggle* t = bg->node->AddComponent<Toggle>();
            // Set before the listener is added, so setup leaves the log empty.
            t->isOn = i == 0;
            t->graphic = MakeGraphic(bg->transform, "Checkmark", {0, 0}, {40, 40});
            t->SetGroup(group);
            t->onValueChanged.AddListener([this, t](bool on) { log += t->node->name + (on ? "+ " : "- "); });
            toggles[i] = t;
        }
    }
    // The canvas has no scaler, so its units are pixels and its centre is (375, 667): i = 2 gives
    // (575, 667).
    Vector2 PointOf(int i) const { return {375 - 200.0f + 200.0f * i, 667}; }

    Canvas* canvas = nullptr;
    ToggleGroup* group = nullptr;
    Toggle* toggles[3] = {};
    std::string log;
};
} // namespace

TEST_F(ToggleTest, SwitchingATabOnSwitchesTheOtherOffFirst) {
    Click(PointOf(2));
    EXPECT_EQ(log, "toggle_Hero- toggle_Arrow+ ");
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_FALSE(toggles[0]->graphic->enabled()) << "the check mark follows";
    EXPECT_TRUE(toggles[2]->graphic->enabled());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(ToggleTest, TheLastToggleOnStaysOnUnlessTheGroupAllowsNone) {
    Click(PointOf(0));
    EXPECT_TRUE(toggles[0]->isOn);
    EXPECT_EQ(log, "");
    group->allowSwitchOff = true;
    Click(PointOf(0));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, "toggle_Hero- ");
}

TEST_F(ToggleTest, SettingFromCodeNotifiesUnlessAskedNotTo) {
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, "toggle_Hero- toggle_Wall+ ");
    log.clear();
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, "") << "no change, no call";
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(toggles[1]->isOn);
    // Works and notifies even with allowSwitchOff at its default, where a click cannot turn the
    // last toggle off.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, "toggle_Hero- ");
}

TEST_F(ToggleTest, AToggleWithoutAGroupFlipsFreely) {
    toggles[1]->SetGroup(nullptr);
    Click(PointOf(1));
    Click(PointOf(1));
    EXPECT_EQ(log, "toggle_Wall+ toggle_Wall- ");
    EXPECT_TRUE(toggles[0]->isOn) << "the group is untouched";
}

TEST_F(ToggleTest, AGroupWithNoneOnSwitchesTheFirstOnAtItsStart) {
    Node* n = Node::Create("Tabs");
    auto* g = n->AddComponent<ToggleGroup>();
    Toggle* a = Node::Create("a", n->transform)->AddComponent<Toggle>();
    Toggle* b = Node::Create("b", n->transform)->AddComponent<Toggle>();
    // Both must be off before they join, or the group would have nothing to correct in its first
    // frame.
    a->isOn = b->isOn = false;
    a->SetGroup(g);
    b->SetGroup(g);
    Step();
    EXPECT_TRUE(a->isOn);
    EXPECT_FALSE(b->isOn);
}
