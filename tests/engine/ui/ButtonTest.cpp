/*
 * Drives a button with injected mouse and touch input and checks its click listeners, its
 * interactable state and the look it gives its image. SetUp builds an event system, a canvas and
 * one image with a Button on it. A test queues input, runs frames with Step so that it is
 * delivered, then reads the click count or the image's transition fields. IsInteractable is asked
 * straight after each change to the tree, with no frame in between.
 */
#include "UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {
class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas();
        image = MakeGraphic(canvas->transform, "Btn", {0, 0}, {200, 80});
        button = image->node->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // Middle of the 750 x 1334 screen, where the 200 x 80 button sits: it covers x 275 to 475 and
    // y 627 to 707.
    const Vector2 centre{375, 667};
};
} // namespace

TEST_F(ButtonTest, ClicksCallTheListenersInOrder) {
    std::string order;
    // Drops the counting listener from SetUp so that only the letters record the calls.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { order += "a"; });
    int id = button->onClick.AddListener([&] { order += "b"; });
    button->onClick.AddListener([&] { order += "c"; });
    Click(centre);
    EXPECT_EQ(order, "abc");
    // Removal by id must leave the other two in place and in order, so the second tap adds "ac" to
    // "abc".
    button->onClick.RemoveListener(id);
    InputInjector::TouchBegin(0, centre);
    InputInjector::TouchEnd(0, centre);
    Step(2);
    EXPECT_EQ(order, "abcac");
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrReleasedOutside) {
    button->interactable = false;
    Click(centre);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    canvas->node->AddComponent<CanvasGroup>()->interactable = false;
    Click(centre);
    EXPECT_EQ(clicks, 0) << "a group above can switch interaction off";
    canvas->node->GetComponent<CanvasGroup>()->interactable = true;
    InputInjector::MouseDown(centre);
    Step();
    InputInjector::MouseUp({10, 10});
    Step();
    EXPECT_EQ(clicks, 0);
    // A click that does count shows that the zeros above came from the state under test and not
    // from input that never arrived.
    Click(centre);
    EXPECT_EQ(clicks, 1);
}

// The groups above a button are kept, and must follow the tree: a group
// switched off or on, one that appears above, the button moved out of one.
TEST_F(ButtonTest, GroupsAboveFollowTheTree) {
    RectTransform* panel = MakeRect(canvas->transform, "Panel", {0, 0}, {400, 400});
    image->transform->SetParent(panel, false);
    EXPECT_TRUE(button->IsInteractable());
    auto* group = panel->node->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable()) << "a group added above";
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "a group switched off";
    group->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable()) << "and on again";
    auto* outer = canvas->node->AddComponent<CanvasGroup>();
    outer->interactable = false;
    group->interactable = true;
    // The search upwards ends at this group, so the outer one, still off, has no say.
    group->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable()) << "a group that ignores the ones above";
    group->ignoreParentGroups = false;
    EXPECT_FALSE(button->IsInteractable()) << "the outer group counts again";
    image->transform->SetParent(nullptr, false);
    EXPECT_TRUE(button->IsInteractable()) << "moved out of both groups";
    image->transform->SetParent(panel, false);
    EXPECT_FALSE(button->IsInteractable()) << "moved back under them";
    Object::DestroyImmediate(outer);
    EXPECT_TRUE(button->IsInteractable()) << "the outer group removed";
}

TEST_F(ButtonTest, PressShrinksAndDarkensUntilReleased) {
    auto* label = MakeGraphic<Text>(button->transform, "Label", {0, 0}, {200, 80});
    label->text = "OK";
    InputInjector::MouseDown(centre);
    Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(image->transitionScale, button->pressedScale);
    EXPECT_EQ(image->transitionTint, button->colors.pressedColor);
    // Drawn smaller about the centre, the label with it.
    canvas->BuildDrawList();
    const auto& v = canvas->drawList().vertices;
    // v[0] is read below, so an empty list has to stop the test here.
    ASSERT_GE(v.size(), 4u);
    // Half of the 200 wide button is 100, so a scale of 0.9 would put the left edge at 375 - 90 =
    // 285.
    EXPECT_NEAR(v[0].position.x, 375 - 100 * button->pressedScale, 1e-3f);
    // 0.78 * 255 is 198.9, which is rounded to 199; cutting it off would give 198.
    EXPECT_EQ(v[0].color.r, 199) << "0.78 of white";
    InputInjector::MouseMove({10, 10});
    Step();
    EXPECT_FALSE(button->IsPressed()) << "dragged off the button";
    EXPECT_FLOAT_EQ(image->transitionScale, 1.0f);
    // The mouse is still down, so coming back presses the button again and the release below gives
    // exactly one click.
    InputInjector::MouseMove(centre);
    Step();
    EXPECT_TRUE(button->IsPressed());
    InputInjector::MouseUp(centre);
    Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->transitionTint, Color::white());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, GreyWhileNotInteractable) {
    button->interactable = false;
    Step();
    EXPECT_EQ(image->transitionTint, button->colors.disabledColor);
    auto disabled = Sprite::Create(nullptr, Rect(0, 0, 4, 4));
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.disabledSprite = disabled.get();
    Step();
    EXPECT_EQ(image->activeSprite(), disabled.get());
    button->interactable = true;
    Step();
    EXPECT_EQ(image->activeSprite(), nullptr);
    EXPECT_EQ(image->transitionTint, Color::white());
    button->SetEnabled(false);
    EXPECT_EQ(image->transitionTint, Color::white()) << "a disabled button leaves its graphic as it was";
}

TEST_F(ButtonTest, ButtonsUnderAnOpenWindowAreCovered) {
    // The higher sorting order puts the window over the button's canvas, and its background fills
    // the screen, so the click stops there.
    Canvas* window = MakeCanvas("Window", 3);
    MakeGraphic(window->transform, "Bg", {0, 0}, {750, 1334});
    Click(centre);
    EXPECT_EQ(clicks, 0);
    window->node->SetActive(false);
    Click(centre);
    EXPECT_EQ(clicks, 1);
}
