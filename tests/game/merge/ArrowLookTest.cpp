// How the board's arrows look: the templates are what tools/arrowgen writes,
// every level is its own model, and every arrow shows its level on its badge
// from the frame it appears.
#include "BoardTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UILock.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {
// Reads in binary, so the comparison is byte for byte, line ends included. A file that cannot be
// opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a model is made of, as text: every part's mesh, colour and place.
std::string Shape(const Node* n) {
    // Two nodes get the same text when their names, red, green and blue, local positions, x and y
    // scales and children agree. Local values keep the text independent of where the model stands.
    std::string s = n->name;
    if (auto* renderer = n->GetComponent<MeshRenderer>())
        s += Format("({0},{1},{2})", renderer->color.r, renderer->color.g, renderer->color.b);
    const Vector3 p = n->transform->localPosition, k = n->transform->localScale;
    s += Format("@{0},{1},{2}x{3},{4}", p.x, p.y, p.z, k.x, k.y);
    // The brackets keep the nesting in the text: two children read [a][b], a child and its own
    // child [a[b]].
    for (const auto& child : n->children())
        s += "[" + Shape(child.get()) + "]";
    return s;
}
} // namespace

TEST(GeneratedArrows, MatchTheirGenerator) {
    TempDir dir("arrowgen");
    const std::string command = std::string(BULWARK_ARROWGEN_PATH) + " " + dir.path();
    // A failed run ends the test here, before twenty missing files are reported one by one.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int level = 1; level <= 20; ++level) {
        const std::string name = "Arrow" + std::to_string(level) + ".json";
        const std::string made = ReadText(dir.path() + "/" + name);
        // A missing file reads as empty, so without this check a level missing on both sides would
        // compare as equal.
        ASSERT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, ReadText(std::string(BULWARK_TEST_ASSETS) + "/UI/Board/" + name))
            << name << " differs from what arrowgen writes: run the build's arrows target";
    }
}

TEST_F(BoardTest, EveryLevelHasAModelOfItsOwnAndABadgeWithItsNumber) {
    std::set<std::string> shapes;
    // Two fillings of the board cover the levels: the 20 shapes expected below need twelve seats,
    // holding 1 to 12 and then 9 to 20. Levels 9 to 12 come up twice, in different seats, and must
    // give the same text each time to add nothing to the set.
    for (int first : {1, 9}) {
        std::vector<int> levels;
        for (int i = 0; i < ClientInfo::ComplexSeatCount; ++i)
            levels.push_back(first + i);
        SetSeats(levels);
        for (int i = 0; i < ClientInfo::ComplexSeatCount; ++i) {
            const int level = first + i;
            SCOPED_TRACE(level);
            ArrowComponent* model = board->Seat(i)->ArrowComponent.get();
            ASSERT_NE(model, nullptr);
            ASSERT_NE(model->pop, nullptr) << "the effects' node";
            shapes.insert(Shape(model->pop.get()));
            ASSERT_NE(model->lb_text, nullptr);
            EXPECT_EQ(model->lb_text->text, std::to_string(level));
            auto* badge = model->lb_level->GetComponent<Image>();
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->color, model->badgeColor);
            auto* rect = static_cast<RectTransform*>(model->lb_level->transform);
            // The badge widens at the second digit: level 9 has the narrow one, level 10 the wide
            // one.
            EXPECT_EQ(rect->sizeDelta.x, level >= 10 ? ArrowComponent::BadgeWidthTwoDigits
                                                     : ArrowComponent::BadgeWidthOneDigit);
        }
    }
    EXPECT_EQ(shapes.size(), 20u) << "two levels share a look";
}

TEST_F(BoardTest, AMergedArrowShowsItsNumberBeforeTheNextFrame) {
    SetSeats({4, 4});
    Press(SeatPoint(0));
    Step();
    Move(SeatPoint(1));
    Step();
    Release(SeatPoint(1)); // the merge happens inside the release, between frames
    // The form is closed without a Step, so the checks below still see what the release itself
    // left behind.
    UI::Instance()->CloseForm<UILock>();
    // The seat is asked only after the merge, to get the arrow it holds now: level 5, made from
    // the two of level 4.
    ArrowComponent* model = board->Seat(1)->ArrowComponent.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Level(), 5);
    ASSERT_NE(model->lb_level, nullptr);
    EXPECT_TRUE(model->lb_level->activeInHierarchy());
    EXPECT_EQ(model->lb_text->text, "5");
    EXPECT_LT(Vector3::Distance(model->lb_level->transform->position(), model->lbParent->transform->position()),
              1e-3f)
        << "the badge stands beside its arrow, not where the label was last used";
}

// The badge is placed again only when something it is placed from changed:
// the arrow moving, the camera turning and the badge's parent moving must
// each show in the next frame.
TEST_F(BoardTest, TheBadgeFollowsItsArrowTheCameraAndItsOwnParent) {
    SetSeats({4});
    Step();
    ArrowComponent* model = board->Seat(0)->ArrowComponent.get();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->lb_level, nullptr);
    Transform* badge = model->lb_level->transform;
    // The camera is looked for among the arrow's ancestors and may be absent; the checks on its
    // direction are then skipped.
    Camera* camera = model->node->GetComponentInParent<Camera>();
    // Placed means standing at the arrow's lbParent in world space and, with a camera, facing the
    // same way as it does.
    auto expectPlaced = [&](const char* after) {
        EXPECT_LT(Vector3::Distance(badge->position(), model->lbParent->transform->position()), 1e-3f) << after;
        if (camera) {
            EXPECT_LT(Vector3::Distance(badge->forward(), camera->transform->forward()), 1e-3f) << after;
        }
    };
    expectPlaced("the first frame");
    model->transform->localPosition.x += 0.5f;
    Step();
    expectPlaced("the arrow moved");
    if (camera) {
        // The arrow hangs below the camera, so this turn moves the arrow as well: both the badge's
        // place and its direction have to be renewed.
        camera->transform->Rotate({0, 20, 0});
        Step();
        expectPlaced("the camera turned");
    }
    // Moving the parent carries the badge away while the arrow and the camera stand still, so the
    // badge has to be put back although its target never moved.
    if (Transform* above = badge->parent()) {
        above->localPosition.y += 30.0f;
        Step();
        expectPlaced("the badge's parent moved");
    }
}
