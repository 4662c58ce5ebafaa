/*
 * Checks how anchors, pivot, size and anchored position resolve into rects and world places, and
 * how these stay in step with Transform's own values. Several tests hang rects from a 400 x 200
 * parent centred at the origin, whose edges at 200 and 100 make the expected numbers easy to work
 * out; others need a canvas for screen points or the frame's layout. Tests that read localPosition
 * or position() first resolve the layout with ForceUpdate() or Step().
 */
#include "UIFixture.h"

#include "engine/ui/RectTransformUtility.h"

namespace {
class RectTransformTest : public UITest {
protected:
    // A plain 400 x 200 parent rect (pivot at its centre) at the origin.
    RectTransform* Parent() {
        Node* n = Node::Create("Parent");
        auto* rt = n->AddComponent<RectTransform>();
        rt->sizeDelta = {400, 200};
        return rt;
    }
};
} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndPlace) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;        // local rect
        Vector2 worldMin; // world bottom-left corner (parent centred at the origin)
    };
    // Size is the anchors' span of the parent plus sizeDelta, the local rect starts at minus pivot
    // times size, and the pivot lands at the anchor point plus anchoredPosition. For the top right
    // corner, (200, 100) + (-10, -20) = (190, 80), and taking off the full size of 100 x 50 gives
    // (90, 30). With margins the size is 400 - 20 by 200 - 40, so 380 x 160.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-50, -25, 100, 50},
         {-50, -25}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {-100, -50, 100, 50}, {90, 30}},
        {"bottom left, pivot bottom left",
         {0, 0},
         {0, 0},
         {0, 0},
         {80, 40},
         {5, 5},
         {0, 0, 80, 40},
         {-195, -95}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {-200, -100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {-190, -80}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 30},
         {0, 0},
         {-200, -30, 400, 30},
         {-200, 70}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(parent, c.name, c.anchoredPosition, c.sizeDelta);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        EXPECT_EQ(rt->rect(), c.rect) << c.name;
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_TRUE(Near(Vector2(corners[0].x, corners[0].y), c.worldMin));
        EXPECT_TRUE(Near(Vector2(corners[2].x, corners[2].y), c.worldMin + c.rect.size()));
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* parent = Parent();
    // The last argument sets both anchors to the top right; the pivot stays in the middle, so the
    // rect's centre sits at the parent's corner plus (-10, -10).
    RectTransform* corner = MakeRect(parent, "Corner", {-10, -10}, {20, 20}, {1, 1});
    RectTransform* fill = MakeRect(parent, "Fill", {0, 0}, {-10, -10});
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    parent->sizeDelta = {600, 300};
    // The parent now reaches 300 and 150 from its centre, so the corner rect is at (300 - 10, 150
    // - 10), and the fill is 600 - 10 by 300 - 10.
    EXPECT_TRUE(Near(Centre(corner), {290, 140}));
    EXPECT_EQ(fill->rect().size(), Vector2(590, 290));
    // Transform's own getters agree once the layout is resolved.
    corner->ForceUpdate();
    EXPECT_TRUE(Near(corner->position(), {290, 140, 0}));
}

// Transform keeps world values between asks; the frame's layout moving a UI
// node (its parent resized, its anchors changed) must show in them.
TEST_F(RectTransformTest, TheFramesLayoutMovesKeptWorldPositions) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->node->GetComponent<RectTransform>(), "Panel", {0, 0}, {400, 200});
    RectTransform* corner = MakeRect(panel, "Corner", {-10, -10}, {20, 20}, {1, 1});
    Node* marker = Node::Create("Marker", corner);
    marker->transform->localPosition = {1, 0, 0};
    Step(1);
    // Asking now makes the transforms keep world values from the old layout; without that there
    // would be nothing stale for the later checks to catch.
    const Vector3 before = marker->transform->position();
    const Vector3 cornerBefore = corner->position();
    panel->sizeDelta = {600, 300}; // the corner moves 100 right and 50 up in canvas units
    Step(1);
    // Sizes are in canvas units and positions in world units, so the expected moves are multiplied
    // by the canvas's scale.
    const float scale = canvas->node->transform->localScale.x;
    EXPECT_TRUE(Near(corner->position(), cornerBefore + Vector3(100, 50, 0) * scale));
    EXPECT_TRUE(Near(marker->transform->position(), before + Vector3(100, 50, 0) * scale));
    corner->anchorMin = corner->anchorMax = {0, 0}; // to the bottom-left corner
    Step(1);
    // The 600 x 300 panel has its bottom left at (-300, -150) in its own space, and the anchored
    // (-10, -10) is added to that.
    EXPECT_TRUE(Near(corner->position(), panel->TransformPoint({-300 - 10, -150 - 10, 0})));
}

// The layout pass asks every node whether it holds a canvas; the answer is
// kept until the node's components change.
TEST_F(RectTransformTest, KnowsWhetherItsNodeHoldsACanvasAsComponentsComeAndGo) {
    RectTransform* panel = MakeRect(MakeCanvas()->node->transform, "Panel", {0, 0}, {100, 100});
    EXPECT_FALSE(panel->HasCanvasOnNode());
    // Another kind of component changes the node's set but not the answer, so a kept answer has to
    // be worked out again and not just flipped.
    panel->node->AddComponent<Image>();
    EXPECT_FALSE(panel->HasCanvasOnNode());
    auto* nested = panel->node->AddComponent<Canvas>();
    EXPECT_TRUE(panel->HasCanvasOnNode());
    Object::DestroyImmediate(nested);
    EXPECT_FALSE(panel->HasCanvasOnNode());
}

TEST_F(RectTransformTest, OffsetsMoveTheEdges) {
    RectTransform* rt = MakeRect(Parent(), "R", {0, 0}, {0, 0});
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_TRUE(Near(rt->offsetMin(), {10, 20}));
    EXPECT_TRUE(Near(rt->offsetMax(), {-30, -40}));
    // Offsets are measured from the anchored edges: left -200 + 10 = -190, bottom -100 + 20 = -80,
    // right 200 - 30 = 170, top 100 - 40 = 60, which makes 360 x 140.
    EXPECT_EQ(rt->rect().size(), Vector2(360, 140));
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {-190, -80, 0}));
    EXPECT_TRUE(Near(c[2], {170, 60, 0}));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors still span 400, so a width of 100 needs a sizeDelta.x of -300.
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    RectTransform* rt = MakeRect(Parent(), "R", {10, 10}, {50, 50}, {1, 1});
    rt->ForceUpdate();
    // The anchor is the parent's top right at (200, 100), plus (10, 10).
    EXPECT_TRUE(Near(rt->localPosition, {210, 110, 0}));
    rt->localPosition = {100, 0, 0}; // a tween or game code moving it
    rt->ForceUpdate();
    // The written position is taken back into anchor terms: (100, 0) - (200, 100) = (-100, -100).
    EXPECT_TRUE(Near(rt->anchoredPosition, {-100, -100}));
    rt->SetPosition({0, 50, 0});
    EXPECT_TRUE(Near(Centre(rt), {0, 50}));
    EXPECT_TRUE(Near(rt->anchoredPosition, {-200, -50}));
    // Setting the anchored position wins over a stale local position.
    rt->anchoredPosition = {0, 0};
    EXPECT_TRUE(Near(Centre(rt), {200, 100}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPlaceUnlessTheWorldPositionStays) {
    RectTransform* a = Parent();
    RectTransform* b = MakeRect(nullptr, "Other", {300, 0}, {100, 100});
    RectTransform* child = MakeRect(a, "Child", {-10, -10}, {20, 20}, {1, 1});
    child->ForceUpdate();
    child->SetParent(b, false);
    // The new parent's top right is (350, 50), and the anchored (-10, -10) brings the centre to
    // (340, 40).
    EXPECT_TRUE(Near(Centre(child), {340, 40})) << "top right of the new parent";
    Vector2 before = Centre(child);
    child->SetParent(a, true);
    // With true the place in the world is kept, so the anchored position is what has to give way.
    EXPECT_TRUE(Near(Centre(child), before));
}

TEST_F(RectTransformTest, ScreenPointsMapIntoOverlayRects) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->transform, "Box", {100, 0}, {200, 100});
    rt->localRotation = Quaternion::Euler(0, 0, 90);
    // Screen centre (375, 667) + (100, 0): the box's pivot.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {475, 667}, nullptr, local));
    EXPECT_TRUE(Near(local, {0, 0}));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {475, 747}, nullptr, local));
    EXPECT_TRUE(Near(local, {80, 0})) << "rotated a quarter turn: screen up is local right";
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {475, 747}));
    // After the quarter turn, 100 to the right on screen is -100 in local y, past the half height
    // of 50.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {575, 667}))
        << "outside the rotated height";
    rt->localPosition.z = -200; // behind the screen's viewpoint
    rt->ForceUpdate();
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {475, 667}, nullptr, local));
}
