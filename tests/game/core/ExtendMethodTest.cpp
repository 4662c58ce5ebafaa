/*
 * Checks static helpers that find or add components, look up nodes by path, set single
 * coordinates, compute a facing rotation, take the first element of a vector and change the sprite
 * of an image. The image tests use a fixture that files a one-entry sprite table in the static
 * ConfigManager::dict, so SetImage can find a sprite by name without loading anything. The other
 * tests build small node trees or vectors of their own.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/config/ConfigManager.h"
#include "game/config/SpriteConfig.h"
#include "game/core/ExtendMethod.h"

#include <memory>
#include <vector>

namespace {
// Has no data, because the tests only ask whether a node carries it and whether it is the same
// instance.
class Marker : public Component {};

class ExtendMethodTest : public EngineTest {};

// A sprite table filed with the configuration manager, as if loaded.
class SpriteTableTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The 32 by 16 size comes back as the image's sizeDelta when a test asks for native size.
        texture = std::make_unique<Texture>(32, 16);
        gold = Sprite::Create(texture.get());
        other = Sprite::Create(texture.get());
        SpriteInfo info;
        info.ImageName = "Gold";
        info.ImageSprite = gold.get();
        // The list is filled before InitDict runs, so the entry is there when the table is
        // prepared for lookup by name.
        sprites.tableList = {info};
        sprites.InitDict();
        // The dictionary receives the address of a fixture member, so the fixture remains the
        // table's owner.
        ConfigManager::dict["SpriteConfig"] = &sprites;
        Node* canvas = Node::Create("Canvas");
        Node* icon = Node::Create("Icon", canvas->transform);
        icon->AddComponent<RectTransform>();
        image = icon->AddComponent<Image>();
        // Alpha starts at 0, so a later 1 must come from SetImage; the three different colour
        // channels make a change to any of them visible.
        image->color = Color(0.2f, 0.4f, 0.6f, 0.0f);
    }
    // Declared before the sprites made from it: members are destroyed in reverse order, so the
    // sprites go first.
    std::unique_ptr<Texture> texture;
    std::unique_ptr<Sprite> gold, other;
    SpriteConfig sprites;
    Image* image = nullptr;
};
} // namespace

TEST_F(ExtendMethodTest, GetOrSetComponentAddsOnlyWhenMissing) {
    Node* n = Node::Create("N");
    Marker* first = ExtendMethod::GetOrSetComponent<Marker>(n);
    ASSERT_NE(first, nullptr);
    // The helper takes a node or its transform. Both lead to the same component, and the count of
    // 1 below shows that the second call added nothing.
    EXPECT_EQ(ExtendMethod::GetOrSetComponent<Marker>(n->transform), first);
    EXPECT_EQ(n->GetComponents<Marker>().size(), 1u);
}

TEST_F(ExtendMethodTest, GetWndTransformFindsAPathOrNamesWhatIsMissing) {
    Node* window = Node::Create("UIPlay");
    Node* panel = Node::Create("Panel", window->transform);
    Node* button = Node::Create("btn_buy", panel->transform);
    button->AddComponent<Marker>();
    // The path starts at the window's children and does not include the window's own name.
    EXPECT_EQ(ExtendMethod::GetWndTransform(window->transform, "Panel/btn_buy"), button->transform);
    EXPECT_NE(ExtendMethod::GetWndComponent<Marker>(window->transform, "Panel/btn_buy"), nullptr);
    LogCapture capture;
    EXPECT_EQ(ExtendMethod::GetWndComponent<Marker>(window->transform, "Panel/btn_sell"), nullptr);
    // The message gives the whole path and the node where the search started, not just the part
    // that was not found.
    EXPECT_TRUE(capture.Contains("GetWndTransform node find path:Panel/btn_sell transformName:UIPlay"));
}

TEST_F(ExtendMethodTest, CoordinateSettersReplaceOnlyOneCoordinate) {
    Node* parent = Node::Create("Parent");
    // The parent's offset of 10 on x makes world and local coordinates differ: setting world x to
    // 4 must give local x 4 - 10 = -6, while y and z stay as they were.
    parent->transform->localPosition = {10, 0, 0};
    Node* n = Node::Create("N", parent->transform);
    n->transform->localPosition = {1, 2, 3};
    ExtendMethod::SetLocalPositionZ(n->transform, 9);
    EXPECT_EQ(n->transform->localPosition, Vector3(1, 2, 9));
    ExtendMethod::SetPositionX(n->transform, 4);
    EXPECT_EQ(n->transform->position(), Vector3(4, 2, 9));
    EXPECT_EQ(n->transform->localPosition, Vector3(-6, 2, 9));
    ExtendMethod::SetLocalPositionY(n->transform, 0);
    ExtendMethod::SetPositionY(n->transform, 5);
    ExtendMethod::SetPositionZ(n->transform, -1);
    ExtendMethod::SetLocalPositionX(n->transform, 0);
    // Local x 0 under the parent at 10 gives world x 10; the parent is at 0 on y and z, so those
    // values match in both spaces.
    EXPECT_EQ(n->transform->position(), Vector3(10, 5, -1));
}

TEST_F(ExtendMethodTest, LookTargetTurnsTheForwardAxisTowardsTheTarget) {
    Node* self = Node::Create("Self");
    self->transform->localPosition = {1, 0, 1};
    Node* target = Node::Create("Target");
    target->transform->localPosition = {3, 0, 1};
    // The direction is (3,0,1) - (1,0,1) = (2,0,0), which has the unit vector (1,0,0), so the
    // rotated forward axis must have x near 1 and z near 0.
    Quaternion q = ExtendMethod::GetLookTarget(self->transform, target);
    Vector3 forward = q * Vector3::forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    // Source and target coincide here, so the difference is the zero vector and gives no direction
    // to turn to.
    Quaternion same = ExtendMethod::GetLookTarget(self->transform, Vector3(1, 0, 1));
    EXPECT_EQ(same * Vector3::forward(), Vector3::forward()) << "equal positions give the identity";
}

TEST_F(ExtendMethodTest, ShiftTakesTheFirstElementOrTheDefault) {
    std::vector<int> numbers = {4, 5};
    EXPECT_EQ(ExtendMethod::Shift(numbers), 4);
    EXPECT_EQ(numbers, std::vector<int>{5});
    std::vector<int> empty;
    // An empty vector yields the element type's zero value, 0 for int and nullptr for a pointer,
    // so callers can't tell it from a stored zero.
    EXPECT_EQ(ExtendMethod::Shift(empty), 0);
    std::vector<Node*> nodes;
    EXPECT_EQ(ExtendMethod::Shift(nodes), nullptr);
}

TEST_F(SpriteTableTest, SetImageShowsTheNamedSpriteAtFullAlpha) {
    // The last argument asks for the sprite's own size, which the sizeDelta check below reads
    // back.
    ExtendMethod::SetImage(image, "Gold", true);
    EXPECT_EQ(image->sprite.get(), gold.get());
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(image->color.r, 0.2f) << "the colour is kept";
    EXPECT_EQ(image->rectTransform()->sizeDelta, Vector2(32, 16)) << "native size";
}

TEST_F(SpriteTableTest, SetImageWithAnUnknownNameKeepsTheSpriteButSetsTheAlpha) {
    // Starting from a different sprite shows that a failed lookup leaves the old one in place
    // instead of clearing it.
    image->sprite = other.get();
    LogCapture capture;
    ExtendMethod::SetImage(image, "Nope");
    EXPECT_EQ(image->sprite.get(), other.get());
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(capture.Contains("SpriteConfig:没有找到此值:Nope"));
}

TEST_F(SpriteTableTest, ClearImageRemovesTheSpriteAndHidesIt) {
    ExtendMethod::SetImage(image, "Gold");
    // SetImage has just raised alpha to 1, so the 0 below is the work of ClearImage and not the
    // fixture's starting colour.
    ExtendMethod::ClearImage(image);
    EXPECT_EQ(image->sprite.get(), nullptr);
    EXPECT_EQ(image->color.a, 0.0f);
}
