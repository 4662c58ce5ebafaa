/*
 * Checks the vertices that images produce and the draw list a canvas makes from them. The fixture
 * gives each test a canvas, a 64 x 32 texture and a sprite over it; a test then sets public fields
 * on an image and reads back GetMesh() or, after BuildDrawList(), the canvas's commands and
 * vertices. Field changes are not announced by any call, so the mesh or draw list is asked for
 * again after one. Quads are four vertices each, with vertex 0 at the bottom left and vertex 2 at
 * the opposite corner.
 */
#include "UIFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

#include <memory>

namespace {
class ImageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        texture = std::make_unique<Texture>(64, 32);
        sprite = Sprite::Create(texture.get());
    }
    // The area covered by a mesh's quads (shoelace formula per quad).
    static float Area(const std::vector<UIVertex>& v) {
        // Each edge adds the cross product of its ends, and half the total is the area: a 100 x
        // 100 quad centred at 0 adds 5000 per edge, 20000 in all, giving 10000. The sign is
        // dropped only after summing, so quads wound in opposite directions would cancel out.
        float a = 0;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            for (int k = 0; k < 4; ++k) {
                const Vector3& p = v[i + k].position;
                const Vector3& q = v[i + (k + 1) % 4].position;
                a += p.x * q.y - q.x * p.y;
            }
        return std::fabs(a) * 0.5f;
    }
    static Rect Bounds(const std::vector<UIVertex>& v) {
        // With no vertices these starting values stay and the rect comes out inverted, so the
        // result has a meaning only for a mesh that is not empty.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    Canvas* canvas = nullptr;
    std::unique_ptr<Texture> texture;
    // Declared after the texture, so it is destroyed first and does not outlive the texture it was
    // created from.
    std::unique_ptr<Sprite> sprite;
};
} // namespace

TEST_F(ImageTest, LinearFillsCropFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect bounds;
        Rect uv;
    };
    using F = Image::FillMethod;
    // The rect spans -100 to 100 by -50 to 50, and a fill crops the shape and the texture alike. A
    // quarter from the right keeps the last 50 units, so x starts at 50 and u at 0.75; a tenth
    // from the top keeps 10 units, so y starts at 40 and v at 0.9.
    const Case cases[] = {
        {F::Horizontal, 0, 0.25f, {-100, -50, 50, 100}, {0, 0, 0.25f, 1}},
        {F::Horizontal, 1, 0.25f, {50, -50, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {F::Vertical, 0, 0.5f, {-100, -50, 200, 50}, {0, 0, 1, 0.5f}},
        {F::Vertical, 1, 0.1f, {-100, 40, 200, 10}, {0, 0.9f, 1, 0.1f}},
        {F::Horizontal, 0, 1.5f, {-100, -50, 200, 100}, {0, 0, 1, 1}}, // clamped
    };
    Image* img = MakeGraphic(canvas->transform, "Bar", {0, 0}, {200, 100});
    img->sprite = sprite.get();
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const auto& mesh = img->GetMesh();
        ASSERT_EQ(mesh.size(), 4u);
        Rect b = Bounds(mesh);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
        EXPECT_NEAR(mesh[0].uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(mesh[2].uv.x, c.uv.xMax(), 1e-5f);
        EXPECT_NEAR(mesh[0].uv.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(mesh[2].uv.y, c.uv.yMax(), 1e-5f);
    }
    img->fillAmount = 0;
    EXPECT_TRUE(img->GetMesh().empty());
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRect) {
    Image* img = MakeGraphic(canvas->transform, "Clock", {0, 0}, {100, 100});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    float previous = 0;
    // The amounts must rise, because each area is compared with the one before.
    for (float amount : {0.1f, 0.125f, 0.25f, 0.4f, 0.5f, 0.625f, 0.8f, 1.0f}) {
        img->fillAmount = amount;
        // Angles are measured in the unit square, so wedges through the
        // corners cover exactly their eighths; in between the area grows.
        float a = Area(img->GetMesh());
        if (amount == 0.125f || amount == 0.25f || amount == 0.5f || amount == 0.625f || amount == 1.0f) {
            EXPECT_NEAR(a, 10000 * amount, 1e-1f) << amount;
        }
        EXPECT_GT(a, previous) << amount;
        previous = a;
    }
    // From the bottom, clockwise: the first quarter is the bottom-left quadrant.
    img->fillAmount = 0.25f;
    // The rect runs from -50 to 50 on both axes, so a quarter wedge has two edges on the centre
    // lines at 0.
    Rect b = Bounds(img->GetMesh());
    EXPECT_NEAR(b.xMax(), 0, 1e-3f);
    EXPECT_NEAR(b.yMax(), 0, 1e-3f);
    img->fillClockwise = false;
    b = Bounds(img->GetMesh());
    EXPECT_NEAR(b.xMin(), 0, 1e-3f) << "counter-clockwise goes right first";
    // The direction is still counter-clockwise, so from the top the first quarter is the top-left
    // one: nothing right of 0 and nothing below it.
    img->fillOrigin = static_cast<int>(Image::Origin360::Top);
    b = Bounds(img->GetMesh());
    EXPECT_NEAR(b.xMax(), 0, 1e-3f);
    EXPECT_NEAR(b.yMin(), 0, 1e-3f);
}

TEST_F(ImageTest, SlicedKeepsItsBorders) {
    sprite->border = Vector4(8, 4, 8, 4); // pixels: left, bottom, right, top
    Image* img = MakeGraphic(canvas->transform, "Panel", {0, 0}, {300, 100});
    img->sprite = sprite.get();
    img->type = Image::Type::Sliced;
    const auto& mesh = img->GetMesh();
    ASSERT_EQ(mesh.size(), 9u * 4u);
    // The bottom-left corner quad keeps 8 x 4 units and the sprite's corner texels.
    EXPECT_NEAR(mesh[2].position.x - mesh[0].position.x, 8, 1e-4f);
    EXPECT_NEAR(mesh[2].position.y - mesh[0].position.y, 4, 1e-4f);
    EXPECT_NEAR(mesh[2].uv.x, 8.0f / 64, 1e-5f);
    EXPECT_NEAR(mesh[2].uv.y, 4.0f / 32, 1e-5f);
    img->fillCenter = false;
    EXPECT_EQ(img->GetMesh().size(), 8u * 4u);
    // Smaller than its borders: they shrink together.
    img->rectTransform()->sizeDelta = {8, 100};
    // The borders want 8 + 8 = 16 units but the width is 8, so both are halved and the left one is
    // 4 wide.
    const auto& small = img->GetMesh();
    EXPECT_NEAR(small[2].position.x - small[0].position.x, 4, 1e-4f);
    sprite->border = {};
    EXPECT_EQ(img->GetMesh().size(), 4u) << "no border: drawn simple";
}

TEST_F(ImageTest, PreserveAspectAndNativeSize) {
    Image* img = MakeGraphic(canvas->transform, "Icon", {0, 0}, {100, 100});
    img->sprite = sprite.get(); // 64 x 32
    img->preserveAspect = true;
    Rect b = Bounds(img->GetMesh());
    // The 2:1 sprite is limited by the width of the square: 100 wide leaves 50 high, from -25 to
    // 25 around the pivot.
    EXPECT_NEAR(b.width, 100, 1e-3f);
    EXPECT_NEAR(b.height, 50, 1e-3f);
    EXPECT_NEAR(b.y, -25, 1e-3f) << "kept at the pivot";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, Vector2(64, 32));
    sprite->pixelsPerUnit = 200;
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, Vector2(32, 16));

    auto* raw = MakeGraphic<RawImage>(canvas->transform, "Raw", {0, 0}, {10, 10});
    raw->texture = texture.get();
    // Native size counts only the part of the texture that is shown: half of 64 texels by all 32.
    raw->uvRect = Rect(0, 0, 0.5f, 1);
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->sizeDelta, Vector2(32, 32));
    EXPECT_EQ(raw->GetMesh()[2].uv, Vector2(0.5f, 1));
}

TEST_F(ImageTest, ImagesSharingATextureDrawInOneCommand) {
    for (int i = 0; i < 50; ++i) {
        Image* img = MakeGraphic(canvas->transform, "Coin", {i * 10.0f, 0}, {8, 8});
        img->sprite = sprite.get();
    }
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->drawList().commands.size(), 1u);
    EXPECT_EQ(canvas->drawList().vertices.size(), 200u);
    EXPECT_EQ(canvas->drawList().commands[0].texture, texture.get());
    // A plain image in the middle samples nothing: the run goes on.
    canvas->transform->GetChild(25)->node->GetComponent<Image>()->sprite = nullptr;
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->drawList().commands.size(), 1u);
    // Child 25 starts at vertex 25 * 4 = 100, as the children are drawn in order.
    EXPECT_EQ(canvas->drawList().vertices[100].shading, UIShading::Plain);
}

TEST_F(ImageTest, OnlyChangedGraphicsRebuildTheirMeshes) {
    std::vector<Image*> images;
    for (int i = 0; i < 10; ++i)
        images.push_back(MakeGraphic(canvas->transform, "I", {i * 20.0f, 0}, {10, 10}));
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->lastRebuildCount(), 10);
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->lastRebuildCount(), 0);
    images[3]->fillAmount = 0.5f; // not filled: no effect on the mesh, but a change all the same
    images[4]->color = Color::red();
    images[5]->rectTransform()->anchoredPosition = {500, 500}; // moving needs no new mesh
    canvas->BuildDrawList();
    // The two are images 3 and 4; image 5 only moved and keeps its mesh.
    EXPECT_EQ(canvas->lastRebuildCount(), 2);
    images[6]->rectTransform()->sizeDelta = {30, 30};
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->lastRebuildCount(), 1);
}

TEST_F(ImageTest, GroupAlphaAndHiddenSubtrees) {
    Image* a = MakeGraphic(canvas->transform, "A", {0, 0}, {10, 10});
    Image* b = MakeGraphic(a->transform, "B", {0, 0}, {10, 10});
    a->node->AddComponent<CanvasGroup>()->alpha = 0.5f;
    canvas->BuildDrawList();
    const auto& v = canvas->drawList().vertices;
    ASSERT_EQ(v.size(), 8u);
    // Half of 255 is 127.5, rounded up to 128. Vertices 0 to 3 are A's and 4 to 7 are B's.
    EXPECT_EQ(v[0].color.a, 128);
    EXPECT_EQ(v[4].color.a, 128) << "children fade with their group";
    // The nested canvas sits on B alone, so A's four vertices remain.
    b->node->AddComponent<Canvas>()->SetEnabled(false);
    canvas->BuildDrawList();
    EXPECT_EQ(canvas->drawList().vertices.size(), 4u) << "a disabled canvas hides its tree";
    a->node->GetComponent<CanvasGroup>()->alpha = 0;
    canvas->BuildDrawList();
    EXPECT_TRUE(canvas->drawList().vertices.empty());
}
