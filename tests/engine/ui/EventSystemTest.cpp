/*
 * Checks which node the event system finds under a pointer and which events that node then
 * receives. Hit asks for the topmost result directly, with no frame; the dispatch tests queue
 * input, run Step and compare the shared log that Recorder components write to. The log holds the
 * events in the order they were delivered, so its text also checks the order. CountedImage tells
 * whether a question was answered from the frame's own hit test or by a new one.
 */
#include "UIFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace {
// Writes the pointer events it hears into a shared log.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Has to be set before the first event, since Note writes through it unchecked; Record does
    // so.
    std::string* log = nullptr;
    // Adds an entry such as "A.down ", with a space after each one, so expected logs end in a
    // space too.
    void Note(const char* what) { *log += node->name + "." + what + " "; }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// A panel that counts how often a hit test asks it about a point.
class CountedImage : public Image {
public:
    // Mutable because the hit test calls a const method.
    mutable int asked = 0;
    bool IsRaycastLocationValid(Vector2) const override {
        ++asked;
        return true;
    }
};

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        events = MakeEventSystem();
        canvas = MakeCanvas();
    }
    // Null when nothing is hit, so a miss can be compared like a node.
    Node* Hit(Vector2 p) { return events->RaycastTop(p).node.get(); }
    Recorder* Record(Node* n) {
        auto* r = n->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    std::string log;
};
} // namespace

TEST_F(EventSystemTest, TopmostGraphicUnderThePointerWins) {
    // Along the middle row Back covers x 175 to 575, Front 425 to 525 and Child 225 to 325. The
    // points at 475, 275 and 375 therefore meet Front over Back, Child over Back, and Back alone.
    Image* back = MakeGraphic(canvas->transform, "Back", {0, 0}, {400, 400});
    Image* front = MakeGraphic(canvas->transform, "Front", {100, 0}, {100, 100});
    Image* child = MakeGraphic(back->transform, "Child", {-100, 0}, {100, 100});
    Vector2 centre(375, 667);
    EXPECT_EQ(Hit(centre + Vector2(100, 0)), front->node) << "later siblings draw on top";
    EXPECT_EQ(Hit(centre + Vector2(-100, 0)), child->node) << "children draw over their parent";
    EXPECT_EQ(Hit(centre), back->node);
    EXPECT_EQ(Hit({5, 5}), nullptr);
    std::vector<RaycastResult> all;
    events->RaycastAll(centre + Vector2(100, 0), all);
    // The results run from the top down, and Child is not among them because the point lies
    // outside it. The size is asserted because both entries are read below.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].node.get(), back->node);
    EXPECT_TRUE(Near(all[0].localPosition, {0, 0}));
}

TEST_F(EventSystemTest, CanvasesStackBySortOrderWithOverlaysOverCameraCanvases) {
    Node* camNode = Node::Create("Cam");
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographic = true;
    Canvas* camCanvas = MakeCanvas("CamCanvas", 50, cam);
    Canvas* high = MakeCanvas("High", 5);
    Image* a = MakeGraphic(canvas->transform, "A", {0, 0}, {100, 100});
    Image* b = MakeGraphic(high->transform, "B", {0, 0}, {100, 100});
    Image* c = MakeGraphic(camCanvas->transform, "C", {0, 0}, {100, 100});
    Vector2 centre(375, 667);
    EXPECT_EQ(Hit(centre), b->node);
    // Drops it below the canvas from SetUp, and the next hit has to follow without a frame.
    high->sortingOrder = -1;
    EXPECT_EQ(Hit(centre), a->node);
    canvas->node->SetActive(false);
    high->node->SetActive(false);
    EXPECT_EQ(Hit(centre), c->node) << "the camera canvas is hit through its camera";
}

TEST_F(EventSystemTest, WhatLetsThePointerThrough) {
    struct Case {
        const char* name;
        void (*change)(Image* front, Canvas* canvas);
    };
    const Case cases[] = {
        {"raycastTarget off", [](Image* f, Canvas*) { f->raycastTarget = false; }},
        {"node inactive", [](Image* f, Canvas*) { f->node->SetActive(false); }},
        {"parent inactive", [](Image* f, Canvas*) { f->node->parentNode()->SetActive(false); }},
        {"graphic disabled", [](Image* f, Canvas*) { f->SetEnabled(false); }},
        {"group does not block",
         [](Image* f, Canvas*) {
             f->node->parentNode()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         }},
        {"canvas has no raycaster",
         [](Image* f, Canvas*) {
             Object::DestroyImmediate(f->node->parentNode()->GetComponent<GraphicRaycaster>());
         }},
        {"raycaster disabled",
         [](Image* f, Canvas*) {
             f->node->parentNode()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
         }},
        {"canvas disabled",
         [](Image* f, Canvas*) { f->node->parentNode()->GetComponent<Canvas>()->SetEnabled(false); }},
        {"turned away",
         [](Image* f, Canvas*) { f->transform->localRotation = Quaternion::Euler(0, 180, 0); }},
    };
    Image* back = MakeGraphic(canvas->transform, "Back", {0, 0}, {400, 400});
    Vector2 centre(375, 667);
    for (const Case& c : cases) {
        Canvas* over = MakeCanvas("Over", 1);
        Image* front = MakeGraphic(over->transform, "Front", {0, 0}, {100, 100});
        // Front has to win before the change, or the hit on Back afterwards would prove nothing
        // about the case.
        ASSERT_EQ(Hit(centre), front->node) << c.name;
        c.change(front, over);
        EXPECT_EQ(Hit(centre), back->node) << c.name;
        // Gone at once, so that the next case meets only its own canvas above Back.
        Object::DestroyImmediate(over->node);
    }
}

TEST_F(EventSystemTest, PointerOverUiFollowsTheMouseAndEachFinger) {
    MakeGraphic(canvas->transform, "Panel", {0, 0}, {200, 200});
    InputInjector::MouseMove({375, 667});
    InputInjector::TouchBegin(4, {10, 10});
    InputInjector::TouchBegin(5, {380, 660});
    Step();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // -1 names the mouse, as no argument does; other ids name fingers. Each pointer has its own
    // answer, so finger 4 in the corner is not over the panel while the mouse and finger 5 are.
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    EXPECT_TRUE(events->IsPointerOverGameObject(5));
    EXPECT_FALSE(events->IsPointerOverGameObject(9)) << "a finger not on the screen";
    InputInjector::MouseMove({10, 10});
    Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

// A finger held on the screen is asked about every frame (the game's touch
// input does, to tell taps on the field from taps on the UI): the answer
// comes from the event system's own hit test of that frame, unless what it
// hit has gone or the pointer moved since.
TEST_F(EventSystemTest, PointerOverUiReusesTheFramesHitTest) {
    auto* back = MakeGraphic<CountedImage>(canvas->transform, "Back", {0, 0}, {400, 400});
    auto* front = MakeGraphic<CountedImage>(canvas->transform, "Front", {0, 0}, {200, 200});
    auto asked = [&] { return back->asked + front->asked; };
    struct Case {
        const char* name;
        std::function<void()> between; // after the frame, before the question
        bool over;
        bool asksAgain;
    };
    InputInjector::MouseMove({375, 667});
    InputInjector::MouseDown({375, 667});
    // The cases build on each other. Hiding Front removes what the frame hit, so a new test runs
    // and finds Back. The next frame hits Back, which is still there when Front returns, so that
    // answer stands. A queued move does not count until a frame applies it.
    for (const Case& c : {
             Case{"held still", [] {}, true, false},
             Case{"the front panel hidden", [&] { front->node->SetActive(false); }, true, true},
             Case{"the front panel back", [&] { front->node->SetActive(true); }, true, false},
             Case{"moved off, not yet seen", [] { InputInjector::MouseMove({10, 10}); }, true, false},
         }) {
        Step();
        c.between();
        // Taken after the frame and the change, so the frame's own hit test is not counted.
        const int before = asked();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(events->IsPointerOverGameObject(), c.over) << c.name;
        EXPECT_EQ(asked() > before, c.asksAgain) << c.name;
    }
    Step(); // the move is applied
    // The mouse is now at (10, 10), outside both rects, so neither panel is consulted even by a
    // new test.
    const int before = asked();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(asked(), before) << "off the panels: nothing hit, nothing asked";
}

TEST_F(EventSystemTest, LabelsOverTheWorldDoNotTakeTaps) {
    Canvas* world = MakeCanvas("worldCanvas", 0, nullptr, /*raycaster=*/false);
    world->renderMode = RenderMode::WorldSpace;
    static_cast<RectTransform*>(world->transform)->anchoredPosition = {0, 0}; // at the world origin
    // The camera is there before the first check, so the miss comes from the missing raycaster and
    // not from having nothing to look through.
    Node* camNode = Node::Create("Main");
    camNode->tag = "MainCamera";
    camNode->transform->localPosition = {0, 0, -10};
    camNode->AddComponent<Camera>();
    Text* label = MakeGraphic<Text>(world->transform, "Label", {0, 0}, {1000, 1000});
    EXPECT_EQ(Hit({375, 667}), nullptr);
    world->node->AddComponent<GraphicRaycaster>(); // a world canvas that wants touches
    EXPECT_EQ(Hit({375, 667}), label->node) << "hit through the main camera";
}

TEST_F(EventSystemTest, PressAndReleaseOnOneNodeClicks) {
    Image* a = MakeGraphic(canvas->transform, "A", {-100, 0}, {100, 100});
    Image* b = MakeGraphic(canvas->transform, "B", {100, 0}, {100, 100});
    Image* inner = MakeGraphic(a->transform, "Inner", {0, 0}, {50, 50});
    Record(a->node);
    Record(b->node);
    Vector2 pa(275, 667), pb(475, 667);
    // Inner lies over A's centre and is what the pointer hits, yet it has no handlers, so the
    // events here reach A through its child.
    Click(pa);
    EXPECT_EQ(log, "A.down A.click ") << "down and up in one frame";
    log.clear();
    InputInjector::MouseDown(pa);
    Step();
    // B has a recorder as well and logs nothing: it never took the press, so a release over it is
    // no click.
    InputInjector::MouseUp(pb);
    Step();
    EXPECT_EQ(log, "A.down ") << "released elsewhere: no click";
    log.clear();
    InputInjector::TouchBegin(2, pa);
    Step();
    // Three pixels of movement are not enough to start a drag, so this is still a tap.
    InputInjector::TouchEnd(2, pa + Vector2(3, 3));
    Step();
    EXPECT_EQ(log, "A.down A.click ") << "a child without handlers passes to its parent";
    (void)inner;
    log.clear();
    InputInjector::TouchBegin(2, pa);
    Step();
    // Cancelled at the very point of the press, so only the cancel can be what stops the click.
    InputInjector::TouchCancel(2, pa);
    Step();
    EXPECT_EQ(log, "A.down ") << "a cancelled touch does not click";
}

TEST_F(EventSystemTest, DragsStartPastTheThresholdAndCancelTheClick) {
    Image* a = MakeGraphic(canvas->transform, "A", {0, 0}, {300, 300});
    Record(a->node);
    Vector2 p(375, 667);
    InputInjector::TouchBegin(0, p);
    Step();
    InputInjector::TouchMove(0, p + Vector2(5, 0));
    Step();
    EXPECT_EQ(log, "A.down ") << "within the threshold";
    // 30 pixels are past the threshold where 5 were not. This move and the next one account for
    // the begin and the two drags in the log.
    InputInjector::TouchMove(0, p + Vector2(30, 0));
    Step();
    InputInjector::TouchMove(0, p + Vector2(40, 0));
    Step();
    InputInjector::TouchEnd(0, p + Vector2(40, 0));
    Step();
    // On release the click is delivered before the end of the drag.
    EXPECT_EQ(log, "A.down A.begin A.drag A.drag A.click A.end ")
        << "the node that took the press also drags, so the click stands";
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsDispatched) {
    Image* a = MakeGraphic(canvas->transform, "A", {0, 0}, {300, 300});
    Record(a->node);
    // Gone at once, so current() is already null on the next line. The recorder stays in place and
    // would log any event that still got through.
    Object::DestroyImmediate(events->node);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Click({375, 667});
    EXPECT_EQ(log, "");
}
