// The window manager and the window base: creating, showing and closing by
// type, canvases by layer, the backdrop, and the exact frames of the open
// and close effects.
#include "GameUITest.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/anim/BuiltInCurve.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIFPS.h"
#include "game/ui/UIFail.h"
#include "game/ui/UIGuide.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIMessage.h"
#include "game/ui/UIStore.h"
#include "game/ui/UITip.h"
#include "game/ui/UIVictory.h"

#include <algorithm>
#include <string>
#include <vector>

// Test windows on the empty window templates, recording what happens to them.
namespace {
// Both logs are shared by the test windows and outlive a single test, so SetUp must empty them.
// Entries keep call order, which lets a test check the sequence as well as the count.
std::vector<std::string> closed;
std::vector<std::string> shownWith;
} // namespace

// Defines a window that logs its OnShow and OnClose under its own class name.
// ShowForm<WinA>("first") logs "WinA:first", and a show without a string as first argument logs
// "WinA:-". The last line has no semicolon because the place of use supplies it.
#define TEST_WINDOW(Name, Path)                                                                              \
    class Name : public BaseUI {                                                                             \
    public:                                                                                                  \
        static std::string getPath() { return Path; }                                                        \
        void OnShow(const FormArgs& args) override {                                                         \
            const std::string* s = args.Get<std::string>(0);                                                 \
            shownWith.push_back(std::string(#Name) + ":" + (s ? *s : std::string("-")));                     \
        }                                                                                                    \
        void OnClose() override { closed.push_back(#Name); }                                                 \
    };                                                                                                       \
    REGISTER_COMPONENT(Name, BASE_UI_FIELDS)

// The paths differ on purpose: the manager files canvases by path, so two test windows on one path
// would collide in createDict.
TEST_WINDOW(WinA, "UI/UIEffect");
TEST_WINDOW(WinB, "UI/UIGuide");
TEST_WINDOW(WinC, "UI/UIOffline1");
// Has no getPath, so the manager can't learn which template to load.
class NoPathWindow : public BaseUI {};
// Has a path, but no template lies there, so creation fails one step later than for NoPathWindow.
class MissingWindow : public BaseUI {
public:
    static std::string getPath() { return "UI/NoSuchWindow"; }
};

class WindowTest : public UIAssetsTest {
protected:
    // The base must come first, since it sets up the world that UI::Instance() is taken from. The
    // logs are emptied before the first frame runs.
    void SetUp() override {
        UIAssetsTest::SetUp();
        closed.clear();
        shownWith.clear();
        ui = UI::Instance();
        Step();
    }
    // Needs the window to have been created: asking for one that was not gives null and an error
    // in the log.
    template <typename T> T* Window() { return ui->GetForm<T>(true); }
    UI* ui = nullptr;
};

TEST_F(WindowTest, CreatingTwiceGivesTheSameHiddenCanvas) {
    UICanvas* first = ui->CreateForm<WinA>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ui->CreateForm<WinA>(), first);
    // The second call found the entry of the first and added none.
    EXPECT_EQ(ui->createDict.size(), 1u);
    EXPECT_FALSE(first->isShow);
    EXPECT_FALSE(first->node->activeSelf());
    // The name is the last part of the template's path plus "_Canvas", not the name of the window
    // class.
    EXPECT_EQ(first->node->name, "UIEffect_Canvas");
    EXPECT_EQ(first->node->parentNode(), ui->node);
    EXPECT_EQ(ui->GetShowFormCount(), 0);
    // The template carries another window: this one is added, with a warning.
    WinA* window = Window<WinA>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->uiCanvas.get(), first);
    EXPECT_EQ(first->baseUI.get(), window);
}

TEST_F(WindowTest, FailuresAreLoggedAndNothingIsCreated) {
    // Must exist before the failing calls, because it captures what is logged from here on.
    LogCapture log;
    EXPECT_EQ(ui->CreateForm<NoPathWindow>(), nullptr);
    EXPECT_TRUE(log.Contains("没有找到静态方法:getPath 请先声明方法用于获取路径"));
    EXPECT_EQ(ui->ShowForm<MissingWindow>(), nullptr);
    EXPECT_TRUE(log.Contains("创建界面发生错误 地址不存在预制体:UI/NoSuchWindow"));
    EXPECT_EQ(ui->GetForm<UIMain>(true), nullptr);
    EXPECT_TRUE(log.Contains("界面还没有初始化:UIMain"));
    // Neither failed creation left an empty entry behind, which a later call could mistake for a
    // finished canvas.
    EXPECT_TRUE(ui->createDict.empty());
    ui->CloseForm<UIMain>(); // never created: nothing at all
    EXPECT_EQ(ui->GetShowFormCount(), 0);
}

TEST_F(WindowTest, ShowingPassesTheArgumentsAndListsTheWindowOnce) {
    ui->ShowForm<WinA>("first");
    ui->ShowForm<WinB>();
    // Showing a window that is already shown runs OnShow again with the new argument but leaves
    // its place in the list alone: three calls, two names.
    ui->ShowForm<WinA>("again");
    EXPECT_EQ(shownWith, (std::vector<std::string>{"WinA:first", "WinB:-", "WinA:again"}));
    EXPECT_EQ(ui->shown, (std::vector<std::string>{"WinA", "WinB"}));
    EXPECT_TRUE(ui->IsShown<WinA>());
    // The key is the path, not the class name. The window must exist by now, since operator[]
    // would otherwise insert an empty entry.
    UICanvas* canvas = ui->createDict["UI/UIEffect"].get();
    EXPECT_TRUE(canvas->isShow);
    EXPECT_TRUE(canvas->graphicRaycaster->enabled());
    // The layer is part of showing: the UI camera's mask holds just "UI", so moving a closed
    // canvas to "Default" takes it out of that camera's view without destroying it.
    EXPECT_EQ(canvas->node->layer, LayerMask::NameToLayer("UI"));
    ui->CloseForm<WinA>();
    // No frame is stepped after CloseForm, so without a close effect the hiding and OnClose must
    // both happen inside the call.
    EXPECT_FALSE(canvas->isShow);
    EXPECT_FALSE(canvas->graphicRaycaster->enabled());
    EXPECT_EQ(canvas->node->layer, LayerMask::NameToLayer("Default"));
    EXPECT_EQ(closed, (std::vector<std::string>{"WinA"}));
    ui->CloseForm<WinA>(); // already closed: no second OnClose
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(WindowTest, CameraLayersAndOverlayLayers) {
    struct Case {
        UILayer layer;
        RenderMode mode;
    };
    // The cases sit on both sides of the switch from camera to overlay: up to NORMAL a canvas is
    // drawn by the UI camera, from NORMALPLUS on it is laid over the screen and must have no
    // camera.
    for (auto [layer, mode] : {Case{UILayer::NONE, RenderMode::ScreenSpaceCamera},
                               {UILayer::NORMAL, RenderMode::ScreenSpaceCamera},
                               {UILayer::NORMALPLUS, RenderMode::ScreenSpaceOverlay},
                               {UILayer::DEBUG, RenderMode::ScreenSpaceOverlay}}) {
        UICanvas* c = ui->CreateCanvas(layer, "");
        EXPECT_EQ(c->canvas->renderMode, mode) << EnumName(layer);
        // The layer's numeric value is the sorting order, so renumbering the enum changes which
        // canvas is in front.
        EXPECT_EQ(c->canvas->sortingOrder, static_cast<int>(layer));
        EXPECT_EQ(c->canvas->worldCamera.get(),
                  mode == RenderMode::ScreenSpaceCamera ? ui->UICamera.get() : nullptr);
        EXPECT_EQ(c->layer, layer);
        EXPECT_EQ(c->node->name, "Canvas");
    }
    Camera* cam = ui->UICamera.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(cam->cullingMask, LayerMask::GetMask({"UI"}));
    EXPECT_FLOAT_EQ(cam->farClipPlane, 250.0f);
    EXPECT_FLOAT_EQ(cam->depth, 1.0f);
    EXPECT_EQ(cam->transform->localPosition, Vector3(1000, 1000, 1000));
    ui->HideCameraRenderer();
    // Hiding empties the mask and leaves the camera itself in place; showing must bring back
    // exactly the "UI" bit.
    EXPECT_EQ(cam->cullingMask, 0);
    ui->ShowCameraRenderer();
    EXPECT_EQ(cam->cullingMask, LayerMask::GetMask({"UI"}));
}

TEST_F(WindowTest, TheBackdropIsDrawnBehindTheWindow) {
    Node* parent = Node::Create("holder");
    Node* bg = ui->CreateBg(parent->transform);
    EXPECT_EQ(bg->name, "bg");
    Image* image = bg->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color, Color(0, 0, 0, 0.7f));
    auto* rt = dynamic_cast<RectTransform*>(bg->transform);
    ASSERT_NE(rt, nullptr);
    // Anchors at opposite corners with no extra size make the backdrop fill its parent, whatever
    // size the parent has.
    EXPECT_EQ(rt->anchorMin, Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax, Vector2(1, 1));
    EXPECT_EQ(rt->sizeDelta, Vector2(0, 0));
    // A window that asks for one gets it as its canvas's first child.
    UICanvas* victory = ui->CreateForm<UIVictory>();
    ASSERT_NE(victory->bg, nullptr);
    // Siblings are drawn in child order, so being first puts the backdrop behind the window's own
    // content.
    EXPECT_EQ(victory->transform->GetChild(0)->node, victory->bg.get());
}

// The two spared windows are shown in between the others, so the walk has to step over them while
// it removes entries. Shown as WinA, WinB, WinC, the rest must close as WinC, WinB, WinA, and the
// spared two keep their order.
TEST_F(WindowTest, CloseAllSparesTheFrameRateAndTheMessageAndGoesBackwards) {
    ui->ShowForm<WinA>();
    ui->ShowForm<UIFPS>();
    ui->ShowForm<WinB>();
    ui->ShowForm<UIMessage>("hello");
    ui->ShowForm<WinC>();
    ui->CloseAllForm();
    EXPECT_EQ(closed, (std::vector<std::string>{"WinC", "WinB", "WinA"}));
    EXPECT_EQ(ui->shown, (std::vector<std::string>{"UIFPS", "UIMessage"}));
}

// Popups stack: the newest (or the one shown again) on top, under one
// backdrop; the announcements under them, the toast over them.
class StackTest : public WindowTest {
protected:
    // Where a window's canvas comes in the drawing order (-1: not drawn).
    template <typename T> int DrawIndex() {
        // A higher index means drawn later, and so in front. The window must have been created,
        // because the result of Find is used unchecked.
        std::vector<Canvas*> order;
        Canvas::GetDrawOrder(order);
        Canvas* mine = ui->Find(T::getPath())->canvas.get();
        auto it = std::find(order.begin(), order.end(), mine);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
    // True when the window has a backdrop that is really visible; a backdrop inside a hidden
    // canvas doesn't count.
    template <typename T> bool Dims() {
        Node* bg = ui->Find(T::getPath())->bg.get();
        return bg && bg->activeInHierarchy();
    }
};

TEST_F(StackTest, AWindowOpenedOverAnotherIsInFrontUnderOneBackdrop) {
    ui->ShowForm<UIVictory>();
    Step();
    EXPECT_TRUE(Dims<UIVictory>());
    ui->ShowForm<UIFail>(7);
    Step();
    EXPECT_GT(DrawIndex<UIFail>(), DrawIndex<UIVictory>());
    EXPECT_TRUE(Dims<UIFail>());
    EXPECT_FALSE(Dims<UIVictory>()) << "one dim, not two";
    EXPECT_EQ(ui->TopPopup(), ui->Find(UIFail::getPath()));

    // The one beneath gets its backdrop back once the top one has closed.
    ui->CloseForm<UIFail>();
    // One frame into the close effect the top window is still on screen, so the backdrop must not
    // jump to the one beneath yet.
    Step();
    EXPECT_FALSE(Dims<UIVictory>()) << "not while the top one shrinks away";
    // Longer than the default effect of 0.2 s, so the close has finished.
    StepSeconds(0.3f);
    EXPECT_TRUE(Dims<UIVictory>());
    EXPECT_EQ(ui->TopPopup(), ui->Find(UIVictory::getPath()));
    ui->CloseForm<UIVictory>();
    StepSeconds(0.3f);
    EXPECT_EQ(ui->TopPopup(), nullptr);
    EXPECT_TRUE(ui->popupStack.empty());
}

TEST_F(StackTest, APopupShownAgainComesToTheTop) {
    ui->ShowForm<UIVictory>();
    ui->ShowForm<UIFail>(7);
    Step();
    ui->ShowForm<UIVictory>();
    Step();
    EXPECT_GT(DrawIndex<UIVictory>(), DrawIndex<UIFail>());
    EXPECT_TRUE(Dims<UIVictory>());
    EXPECT_FALSE(Dims<UIFail>());
    // Closing the one beneath changes nothing on top.
    ui->CloseForm<UIFail>();
    StepSeconds(0.3f);
    EXPECT_TRUE(Dims<UIVictory>());
    // Showing UIVictory again must move its entry, not add a second: a duplicate would leave two
    // here after UIFail is gone.
    EXPECT_EQ(ui->popupStack.size(), 1u);
}

TEST_F(StackTest, AnnouncementsSitUnderThePopupsAndTheToastOverThem) {
    ui->ShowForm<UIGuide>();
    ui->ShowForm<UIEffect>();
    ui->ShowForm<UIVictory>();
    ui->ShowForm<UITip>("Monsters incoming!"); // announced while a popup is open
    ui->ShowForm<UIMessage>("Not much cash");
    Step();
    const int popup = DrawIndex<UIVictory>();
    // An undrawn popup would have index -1, and anything drawn at all would then pass as being
    // over it.
    ASSERT_GE(popup, 0);
    EXPECT_LT(DrawIndex<UITip>(), popup) << "the announcement waits under the popup";
    EXPECT_LT(DrawIndex<UIGuide>(), popup) << "the battle's finger too";
    EXPECT_GT(DrawIndex<UIEffect>(), popup) << "bursts and the wheel's finger show over it";
    EXPECT_GT(DrawIndex<UIMessage>(), popup) << "the toast answers a tap in the popup";
}

// The effects, frame by frame at 1/60 s with the default 0.2 s.
class EffectTest : public WindowTest {
protected:
    // The effects are set between creation and showing, so the first show already uses them.
    // Creating again returns the existing canvas, so a loop that calls this reuses one window and
    // just changes its effects.
    WinA* Make(ShowEffectEnum show, CloseEffectEnum close) {
        ui->CreateForm<WinA>();
        WinA* w = Window<WinA>();
        w->ShowEffectType = show;
        w->CloseEffectType = close;
        return w;
    }
    // Scale (or alpha, or x) after every frame until `frames` frames.
    std::vector<float> Trace(const std::function<float()>& read, int frames) {
        std::vector<float> values;
        // Reads after the step, so values[0] is the state one frame on, not the starting state.
        for (int i = 0; i < frames; ++i) {
            Step();
            values.push_back(read());
        }
        return values;
    }
};

TEST_F(EffectTest, FromCenterOvershootsAndSettlesAtOne) {
    WinA* w = Make(ShowEffectEnum::FromCenter, CloseEffectEnum::None);
    ui->ShowForm<WinA>();
    // The first step applies one frame's progress at once.
    const float c = BuiltInCurve::GetCurve(EaseCurve::OutBack).Evaluate((1.0f / 60.0f) / 0.2f);
    // The scale runs from 0.4 to 1, a span of 0.6. One frame of 1/60 s in 0.2 s is a progress of
    // 1/12, and the curve's value there scales the span. No Step has run yet, so ShowForm itself
    // must apply this first part.
    EXPECT_FLOAT_EQ(w->transform->localScale.x, 0.4f + 0.6f * c);
    std::vector<float> s = Trace([w] { return w->transform->localScale.x; }, 20);
    // The effect takes 12 of the 20 traced frames. The peak above 1 shows that the curve's
    // overshoot isn't clamped, and the last value that it still lands on 1.
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 1.01f);
    EXPECT_FLOAT_EQ(s.back(), 1.0f);
}

TEST_F(EffectTest, ToCenterHoldsAtOneThenShrinksAndHides) {
    WinA* w = Make(ShowEffectEnum::None, CloseEffectEnum::ToCenter);
    ui->ShowForm<WinA>();
    Step();
    w->CloseForm();
    EXPECT_FALSE(ui->IsShown<WinA>()); // out of the list at once
    EXPECT_TRUE(w->uiCanvas->isShow);  // still on screen
    std::vector<float> s;
    float lastBeforeHide = 1.0f;
    // The scale is read before each step, so s[0] is the state right after CloseForm and
    // lastBeforeHide ends as the last scale seen while the window was still shown. The limit of 20
    // ends the loop if the window never hides.
    for (int i = 0; i < 20 && w->uiCanvas->isShow; ++i) {
        lastBeforeHide = w->transform->localScale.x;
        s.push_back(lastBeforeHide);
        Step();
    }
    // Makes the index s[2] below valid and shows that the close took several frames.
    ASSERT_GE(s.size(), 6u);
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    EXPECT_FLOAT_EQ(s[2], 1.0f); // the curve is below 0 early on: held at 1
    EXPECT_FLOAT_EQ(lastBeforeHide, 0.4f);
    EXPECT_FALSE(w->uiCanvas->isShow);
    // Once hidden, the scale goes back from 0.4 to 1, so the next show starts from the rest size.
    EXPECT_FLOAT_EQ(w->transform->localScale.x, 1.0f);
    EXPECT_EQ(closed, (std::vector<std::string>{"WinA"}));
}

TEST_F(EffectTest, EveryEffectEndsWhereItShould) {
    struct Case {
        ShowEffectEnum show;
        CloseEffectEnum close;
    };
    for (auto [show, close] : {Case{ShowEffectEnum::FromTop, CloseEffectEnum::ToTop},
                               {ShowEffectEnum::FromBottom, CloseEffectEnum::ToBottom},
                               {ShowEffectEnum::FromLeft, CloseEffectEnum::ToLeft},
                               {ShowEffectEnum::FromRight, CloseEffectEnum::ToRight},
                               {ShowEffectEnum::FormCenterAndFadeIn, CloseEffectEnum::ToCenterAndFadeOut},
                               {ShowEffectEnum::FadeIn, CloseEffectEnum::FadeOut}}) {
        SCOPED_TRACE(EnumName(show));
        // The same window goes through all the cases, so the log is emptied to let each pass count
        // its own single OnClose.
        closed.clear();
        WinA* w = Make(show, close);
        ui->ShowForm<WinA>();
        // 14 frames are about 0.233 s, just past the 12 that 0.2 s needs.
        Step(14);
        EXPECT_LT(Vector3::Distance(w->transform->localPosition, w->initPos), 1e-3f);
        EXPECT_FLOAT_EQ(w->transform->localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 1.0f);
        w->CloseForm();
        Step(3);
        // After 3 frames, 0.05 s, the close is still running; the 12 more below bring it to 15,
        // past the end.
        EXPECT_TRUE(w->uiCanvas->isShow);
        Step(12);
        EXPECT_FALSE(w->uiCanvas->isShow);
        EXPECT_EQ(closed.size(), 1u);
        // Exact, unlike the check after opening: once hidden, the window must be back at initPos
        // itself and not merely near it, or the error would add up over repeated shows.
        EXPECT_EQ(w->transform->localPosition, w->initPos);
        EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 1.0f);
    }
}

TEST_F(EffectTest, SlidesMoveBySizesOfCanvasAndWindow) {
    WinA* w = Make(ShowEffectEnum::FromTop, CloseEffectEnum::None);
    ui->ShowForm<WinA>();
    // The template fills its canvas: half the canvas plus half the window is
    // the whole canvas height; one frame in, the window is 1/12 of the way down.
    const float height = w->rectTransform->rect().height;
    // With a height of 1200, one frame in 12 covers 100 and leaves the window at 1100. As in the
    // scale test, ShowForm applies that frame itself.
    EXPECT_NEAR(w->transform->localPosition.y, height * (1.0f - 1.0f / 12.0f), 0.5f);
}

TEST_F(EffectTest, ShowingAClosingWindowKeepsItShownAndAtRest) {
    // The open effect drives none of what the close effect changed, so only
    // abandoning the close puts the window back at rest.
    for (CloseEffectEnum close :
         {CloseEffectEnum::FadeOut, CloseEffectEnum::ToCenterAndFadeOut, CloseEffectEnum::ToRight}) {
        SCOPED_TRACE(EnumName(close));
        WinA* w = Make(ShowEffectEnum::None, close);
        ui->ShowForm<WinA>();
        Step();
        w->CloseForm();
        // 8 of the 12 frames: far enough for alpha, scale or position to have visibly changed, but
        // before the window hides.
        Step(8);
        ui->ShowForm<WinA>();
        // Runs well past the 4 frames the close had left, so a close that was still pending would
        // hide the window and log an OnClose here.
        Step(30);
        EXPECT_TRUE(w->uiCanvas->isShow);
        EXPECT_TRUE(ui->IsShown<WinA>());
        // An abandoned close must not report OnClose. The log isn't emptied between passes, so a
        // stray entry from an earlier one would fail here too.
        EXPECT_TRUE(closed.empty());
        EXPECT_FLOAT_EQ(w->canvasGroup->alpha, 1.0f);
        EXPECT_FLOAT_EQ(w->transform->localScale.x, 1.0f);
        EXPECT_EQ(w->transform->localPosition, w->initPos);
    }
}

TEST_F(EffectTest, NothingMovesWhileTimeStandsStill) {
    WinA* w = Make(ShowEffectEnum::FromCenter, CloseEffectEnum::ToCenter);
    ui->ShowForm<WinA>();
    // Lets the opening finish, so the scale is at rest when the close begins.
    Step(20);
    w->CloseForm();
    // Stops the clock after the close was requested but before its first frame. The 120 frames
    // below would be 2 s at normal speed, ten times what the effect needs.
    Time::timeScale = 0.0f;
    Step(120);
    EXPECT_TRUE(w->uiCanvas->isShow);
    EXPECT_FLOAT_EQ(w->transform->localScale.x, 1.0f);
    // With time running again, the pending close carries on and ends within 20 frames, so the
    // standstill delayed it without cancelling it.
    Time::timeScale = 1.0f;
    Step(20);
    EXPECT_FALSE(w->uiCanvas->isShow);
}

TEST_F(WindowTest, CloseButtonsCloseTheirWindow) {
    ui->ShowForm<UIStore>();
    Step(20);
    UIStore* store = Window<UIStore>();
    // Stops the test before the index below if the window has no close button listed.
    ASSERT_FALSE(store->addCloseBtnListenerList.empty());
    // Pressing the button must lead to the same close as CloseForm, with no listener added by the
    // test.
    store->addCloseBtnListenerList[0]->Press();
    Step(20);
    EXPECT_FALSE(ui->IsShown<UIStore>());
}
