/*
 * Checks how a canvas finds its root, its scale, its place in the world and its turn in the draw
 * order. Most tests change the screen, the camera, the tree or a scaler and then ask the canvas at
 * once, so kept answers have to notice the change by themselves; one test goes through Step to see
 * that a frame also brings plain transform positions up to date. The screen size is global state
 * that the tests set through Screen, and it starts at 750 x 1334.
 */
#include "UIFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
class CanvasTest : public UITest {};

} // namespace

TEST_F(CanvasTest, ScalerScalesWithTheScreen) {
    using M = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vector2 screen;
        float match;
        M mode;
        float scale;
        // Comes last and has a default, so only the case that changes the reference needs to spell
        // it out.
        Vector2 reference = {750, 1334};
    };
    // At 1500 x 667 the width ratio is 1500 / 750 = 2 and the height ratio 667 / 1334 = 0.5.
    // Expand takes the smaller and Shrink the larger. A match of 0.5 averages the logarithms: log2
    // gives 1 and -1, their middle is 0, and 2^0 = 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{750, 1334}, 0, M::MatchWidthOrHeight, 1.0f},
        {{375, 667}, 0, M::MatchWidthOrHeight, 0.5f},
        {{1500, 1334}, 0, M::MatchWidthOrHeight, 2.0f},           // width decides
        {{1500, 1334}, 1, M::MatchWidthOrHeight, 1.0f},           // height decides
        {{1500, 2668 / 4.0f}, 0.5f, M::MatchWidthOrHeight, 1.0f}, // log-space blend of 2 and 0.5
        {{1500, 667}, 0, M::Expand, 0.5f},
        {{1500, 667}, 0, M::Shrink, 2.0f},
        {{1500, 667}, 0, M::MatchWidthOrHeight, 2.0f},
        {{1500, 667}, 0, M::MatchWidthOrHeight, 4.0f, {375, 667}}, // another reference, same screen
    };
    // One scaler through all cases: what it keeps of the last answer must
    // follow every change.
    CanvasScaler scaler;
    for (const Case& c : cases) {
        // All three inputs are set before the question. The last two cases differ in the reference
        // alone, so an answer kept by screen size only would still be 2 where 1500 / 375 = 4 is
        // due.
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        scaler.referenceResolution = c.reference;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenAtEverySize) {
    Canvas* canvas = MakeCanvas();
    canvas->node->AddComponent<CanvasScaler>();
    auto* root = static_cast<RectTransform*>(canvas->transform);
    // A 100 x 100 badge 20 units in from the top-right corner.
    RectTransform* badge = MakeRect(root, "Badge", {-70, -70}, {100, 100}, {1, 1});
    struct Case {
        int w, h;
        float scale;
    };
    // Width decides the scale here: 1125 / 750 = 1.5, whatever the height. The canvas is then 750
    // x 889.3 units, and those units times 1.5 fill the screen again.
    for (auto [w, h, scale] :
         {Case{750, 1334, 1.0f}, {375, 667, 0.5f}, {1500, 2668, 2.0f}, {1125, 1334, 1.5f}}) {
        Screen::SetResolution(w, h);
        EXPECT_NEAR(canvas->EffectiveScaleFactor(), scale, 1e-5f) << w;
        EXPECT_TRUE(Near(canvas->canvasSize(), Vector2(w / scale, h / scale), 1e-2f));
        Vector3 c[4];
        root->GetWorldCorners(c);
        EXPECT_TRUE(Near(c[0], {0, 0, 0}, 1e-2f));
        EXPECT_TRUE(Near(c[2], {static_cast<float>(w), static_cast<float>(h), 0}, 1e-2f));
        // The 70 units grow with the scale: at 1500 x 2668 the centre is at 1500 - 140 = 1360 and
        // 2668 - 140 = 2528.
        EXPECT_TRUE(Near(Centre(badge), Vector2(w - 70 * scale, h - 70 * scale), 1e-2f));
    }
}

TEST_F(CanvasTest, FrameKeepsTransformsOfUiNodesInStep) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas->transform, "Box", {0, 0}, {10, 10}, {0, 0});
    Step();
    EXPECT_TRUE(Near(box->position(), {0, 0, 0}));
    Screen::SetResolution(1000, 500);
    // The screen and the box both change before a single frame, which has to settle the two
    // together: the root moves to the new middle, and the box stays 5 units from the bottom-left
    // corner.
    box->anchoredPosition = {5, 5};
    Step();
    EXPECT_TRUE(Near(box->position(), {5, 5, 0})) << "the input phase resolves every canvas";
    EXPECT_TRUE(Near(canvas->transform->position(), {500, 250, 0}));
}

TEST_F(CanvasTest, CameraCanvasCoversTheCameraView) {
    Node* camNode = Node::Create("UICamera");
    camNode->transform->localPosition = {1000, 1000, 1000};
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // The canvas stands 100 in front of the camera, so the far plane has to lie beyond that.
    cam->farClipPlane = 250;
    Canvas* canvas = MakeCanvas("Window", 0, cam);
    canvas->node->AddComponent<CanvasScaler>();
    RectTransform* root = static_cast<RectTransform*>(canvas->transform);
    RectTransform* button = MakeRect(root, "Button", {-100, 200}, {120, 60});
    // Round trips between the screen and the rect go through the camera.
    Vector3 corners[4];
    root->GetWorldCorners(corners);
    Vector2 bl = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    Vector2 tr = RectTransformUtility::WorldToScreenPoint(cam, corners[2]);
    EXPECT_TRUE(Near(bl, {0, 0}, 0.05f));
    EXPECT_TRUE(Near(tr, {750, 1334}, 0.05f));
    EXPECT_NEAR(canvas->transform->position().z, 1100, 1e-3f) << "planeDistance in front of the camera";
    Vector2 screen =
        RectTransformUtility::WorldToScreenPoint(cam, button->ResolvedLocalToWorld().GetPosition());
    // The scale is 1 at this screen size, so the offset counts in pixels: 375 - 100 = 275 and 667
    // + 200 = 867.
    EXPECT_TRUE(Near(screen, {275, 867}, 0.05f));
    Vector2 local;
    // local holds an answer only when the call returns true, hence the ASSERT. The point is 305 -
    // 275 = 30 right of the button's centre and 877 - 867 = 10 above it.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {305, 877}, cam, local));
    EXPECT_TRUE(Near(local, {30, 10}, 0.05f));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {305, 877}, cam));
    // 345 - 275 = 70 lies outside the half width of 60.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {345, 877}, cam));

    // No frame runs after the switch: the next question has to place the canvas afresh for the new
    // projection, or the same screen point would land elsewhere on the button.
    cam->orthographic = false;
    cam->fieldOfView = 60;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {305, 877}, cam, local));
    EXPECT_TRUE(Near(local, {30, 10}, 0.05f)) << "perspective cameras show the canvas the same way";
}

TEST_F(CanvasTest, CameraCanvasWithoutACameraIsAnOverlay) {
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    // renderMode keeps what was set; the effective mode is the one that falls back when there is
    // no camera.
    EXPECT_EQ(canvas->effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    EXPECT_TRUE(Near(canvas->transform->position(), {375, 667, 0}));
}

TEST_F(CanvasTest, DrawOrderPutsOverlaysLastAndSortsBySortingOrder) {
    Node* camNode = Node::Create("Cam");
    auto* cam = camNode->AddComponent<Camera>();
    cam->orthographic = true;
    Canvas* top = MakeCanvas("Top", 10);
    Canvas* low = MakeCanvas("Low", -5);
    Canvas* camCanvas = MakeCanvas("CamCanvas", 100, cam);
    Canvas* nested = MakeRect(low->transform, "Nested", {0, 0}, {10, 10})->node->AddComponent<Canvas>();
    Canvas* nestedOwn = MakeRect(low->transform, "NestedOwn", {0, 0}, {10, 10})->node->AddComponent<Canvas>();
    // Overriding the sorting takes this canvas out of its root's list and gives it an entry of its
    // own, sorted against the roots by its own 20. The other nested canvas is drawn with its root
    // and has no entry.
    nestedOwn->overrideSorting = true;
    nestedOwn->sortingOrder = 20;
    std::vector<Canvas*> order;
    Canvas::GetDrawOrder(order);
    // The camera canvas comes first although its order of 100 is the highest: the kind of canvas
    // is compared before the sorting order. The overlays follow as -5, 10, 20.
    EXPECT_EQ(order, (std::vector<Canvas*>{camCanvas, low, top, nestedOwn}));
    EXPECT_FALSE(nested->drawsOwnList());
    EXPECT_EQ(nested->rootCanvas(), low);
}

// What a canvas finds above itself is kept, and must follow the tree: a
// nested canvas moved out becomes a root, a canvas disabled above stops
// counting, a scaler added, changed or removed changes the scale.
TEST_F(CanvasTest, RootAndScaleFollowReparentingEnablingAndScalerChanges) {
    Canvas* outer = MakeCanvas("Outer");
    RectTransform* panel = MakeRect(outer->transform, "Panel", {0, 0}, {100, 100});
    Canvas* inner = MakeRect(panel, "Inner", {0, 0}, {10, 10})->node->AddComponent<Canvas>();
    RectTransform* box = MakeRect(inner->transform, "Box", {0, 0}, {10, 10});
    EXPECT_EQ(inner->rootCanvas(), outer);
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_FLOAT_EQ(inner->EffectiveScaleFactor(), 1.0f);

    // Moved out to the scene's roots: it drives its own rect over the screen.
    inner->transform->SetParent(nullptr, false);
    EXPECT_EQ(inner->rootCanvas(), inner);
    EXPECT_TRUE(inner->isRootCanvas());
    // The box asks its parent's rect, which is now the whole screen and not the 10 x 10 the canvas
    // was made with.
    EXPECT_TRUE(Near(box->ParentRect().size(), {750, 1334}));
    // And back under the panel, inside a canvas again.
    inner->transform->SetParent(panel, false);
    EXPECT_EQ(inner->rootCanvas(), outer);
    // The canvas's own 10 x 10 has to survive its time as a root.
    EXPECT_TRUE(Near(box->ParentRect().size(), {10, 10}));

    // The outer canvas switched off: the inner one is the root.
    outer->SetEnabled(false);
    EXPECT_EQ(inner->rootCanvas(), inner);
    outer->SetEnabled(true);
    EXPECT_EQ(inner->rootCanvas(), outer);

    // A canvas that appears in between (on the panel) is found.
    Canvas* middle = panel->node->AddComponent<Canvas>();
    middle->overrideSorting = true;
    // The root is the topmost canvas, not the nearest: one in between does not become the root
    // even when it draws its own list.
    EXPECT_EQ(inner->rootCanvas(), outer);
    EXPECT_TRUE(inner->drawsOwnList() == false && middle->drawsOwnList());
    Object::DestroyImmediate(middle);
    EXPECT_FALSE(inner->isRootCanvas());

    // A scaler added later, then changed, then the screen: the nested canvas follows its root.
    auto* scaler = outer->node->AddComponent<CanvasScaler>();
    Screen::SetResolution(375, 667);
    EXPECT_FLOAT_EQ(inner->EffectiveScaleFactor(), 0.5f);
    scaler->matchWidthOrHeight = 1;
    // The width ratio is 1 and the height ratio 667 / 1334 = 0.5, so an answer that still followed
    // the width would be 1.
    Screen::SetResolution(750, 667);
    EXPECT_FLOAT_EQ(inner->EffectiveScaleFactor(), 0.5f) << "height decides now";
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(inner->EffectiveScaleFactor(), outer->scaleFactor);
    // Switched on again first, so that the removal is what ends its effect.
    scaler->SetEnabled(true);
    Object::DestroyImmediate(scaler);
    outer->scaleFactor = 2;
    EXPECT_FLOAT_EQ(inner->EffectiveScaleFactor(), 2.0f) << "without a scaler the canvas's own factor";
}

// A camera canvas is placed again only when something it is placed from has
// changed. Each case changes one more input on a canvas that has been placed
// through all the cases before it, and on a twin built afresh with the same
// inputs: the two must stand the same.
TEST_F(CanvasTest, ACameraCanvasFollowsEveryChangeItIsPlacedFrom) {
    struct Rig {
        Node* holder;  // the camera's parent
        Camera* cam;
        Node* above;   // the canvas's parent
        Canvas* canvas;
        RectTransform* button;
    };
    auto make = [this](const char* name) {
        Rig r;
        r.holder = Node::Create(name);
        r.cam = Node::Create("Cam", r.holder->transform)->AddComponent<Camera>();
        r.cam->orthographic = true;
        r.above = Node::Create("Above");
        Canvas* c = MakeCanvas("Window", 0, r.cam);
        c->node->AddComponent<CanvasScaler>();
        c->transform->SetParent(r.above->transform, false);
        r.canvas = c;
        r.button = MakeRect(c->transform, "Button", {-100, 200}, {120, 60});
        return r;
    };
    using Change = void (*)(Rig&);
    struct Case {
        const char* what;
        Change change;
    };
    // The order matters, since the changes add up. The orthographic size has to be tried before
    // the switch to perspective and the field of view after it, or neither would move the canvas.
    // The screen is shared by both rigs, so it comes last.
    const Case cases[] = {
        {"the camera moves", [](Rig& r) { r.cam->transform->localPosition = {3, 4, 5}; }},
        {"the camera turns", [](Rig& r) { r.cam->transform->localRotation = Quaternion::Euler(0, 30, 0); }},
        {"the camera's parent moves", [](Rig& r) { r.holder->transform->localPosition = {-7, 0, 2}; }},
        {"the orthographic size", [](Rig& r) { r.cam->orthographicSize = 9; }},
        {"perspective", [](Rig& r) { r.cam->orthographic = false; }},
        {"the field of view", [](Rig& r) { r.cam->fieldOfView = 40; }},
        {"the viewport", [](Rig& r) { r.cam->rect = Rect(0, 0, 0.5f, 1); }},
        {"the plane distance", [](Rig& r) { r.canvas->planeDistance = 20; }},
        {"the canvas's parent moves", [](Rig& r) { r.above->transform->localPosition = {1, 2, 3}; }},
        {"the canvas's parent scales", [](Rig& r) { r.above->transform->localScale = {2, 2, 2}; }},
        {"the canvas's own fields written", [](Rig& r) {
             r.canvas->transform->localPosition = {0, 0, 0};
             static_cast<RectTransform*>(r.canvas->transform)->sizeDelta = {1, 1};
         }},
        {"the screen", [](Rig&) { Screen::SetResolution(1000, 800); }},
    };
    Rig kept = make("Kept");
    std::vector<Change> applied;
    for (const Case& c : cases) {
        c.change(kept);
        applied.push_back(c.change);
        Rig fresh = make("Fresh");
        // The twin gets the same changes in the same order: in the third case it is moved, turned
        // and has its parent moved. It is asked for its place only after that, so nothing kept
        // from an earlier state can help it.
        for (Change change : applied) change(fresh);
        // Brings both rigs up to date before position(), rotation() and lossyScale() are read.
        for (const Rig* r : {&kept, &fresh}) r->button->ForceUpdate();
        auto* keptRoot = static_cast<RectTransform*>(kept.canvas->transform);
        auto* freshRoot = static_cast<RectTransform*>(fresh.canvas->transform);
        EXPECT_TRUE(Near(keptRoot->position(), freshRoot->position())) << c.what;
        EXPECT_TRUE(Near(keptRoot->lossyScale(), freshRoot->lossyScale(), 1e-6f)) << c.what;
        EXPECT_NEAR(Quaternion::Angle(keptRoot->rotation(), freshRoot->rotation()), 0, 1e-3f) << c.what;
        EXPECT_TRUE(Near(keptRoot->rect().size(), freshRoot->rect().size())) << c.what;
        EXPECT_TRUE(Near(kept.button->position(), fresh.button->position())) << c.what;
        // The twin has two roots, one above the camera and one above the canvas, so both have to
        // go.
        Object::Destroy(fresh.holder);
        Object::Destroy(fresh.above);
    }
}
