// Draws a small HUD offscreen (EGL, Mesa's software rasteriser here) and
// checks colours where the widgets are. Set BULWARK_UI_PNG to a file path to
// also write the picture.
#include "UIFixture.h"

#include "engine/platform/Offscreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <cstdlib>

namespace {
class UIRenderTest : public UITest {
protected:
    static constexpr int kW = 375, kH = 667;

    void SetUp() override {
        UITest::SetUp();
        std::string error;
        if (!Offscreen::Init(kW, kH, &error)) GTEST_SKIP() << "no EGL context: " << error;
        Screen::SetResolution(kW, kH);
        Node* camNode = Node::Create("Main Camera");
        camNode->tag = "MainCamera";
        auto* cam = camNode->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0.5f, 0.75f, 0.95f, 1);
        canvas = MakeCanvas("HUD");
        canvas->node->AddComponent<CanvasScaler>(); // 750 x 1334 reference: everything at half size
        MakeEventSystem();
    }
    void TearDown() override {
        Offscreen::Shutdown();
        UITest::TearDown();
    }

    Image* Sprite(Transform* parent, const char* path, Vector2 pos, Vector2 size,
                  Vector2 anchor = {0.5f, 0.5f}) {
        Image* img = MakeGraphic(parent, path, pos, size, anchor);
        img->sprite = Resources::Load<::Sprite>(std::string("Sprites/") + path);
        EXPECT_NE(img->sprite.get(), nullptr) << path;
        return img;
    }
    Text* Label(Transform* parent, const char* s, int size, Vector2 pos, Vector2 box,
                Vector2 anchor = {0.5f, 0.5f}) {
        Text* t = MakeGraphic<Text>(parent, "Label", pos, box, anchor);
        t->text = s;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        auto* o = t->node->AddComponent<Outline>();
        o->effectColor = Color(0.25f, 0.12f, 0.02f, 1);
        o->effectDistance = {3, 3};
        return t;
    }
    // The colour at a point of the reference canvas (750 x 1334, origin bottom-left).
    Color32 At(const std::vector<Color32>& px, Vector2 reference) const {
        int x = static_cast<int>(reference.x * kW / 750.0f), y = static_cast<int>(reference.y * kH / 1334.0f);
        return px[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
    }
    std::vector<Color32> Render() {
        Step();
        std::vector<Color32> px;
        EXPECT_TRUE(Offscreen::ReadPixels(px));
        EXPECT_EQ(px.size(), static_cast<size_t>(kW * kH));
        if (const char* path = std::getenv("BULWARK_UI_PNG")) Screenshot::WritePng(path, kW, kH, px);
        return px;
    }

    Canvas* canvas = nullptr;
};

bool Close(Color32 a, Color32 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
} // namespace

TEST_F(UIRenderTest, HudDrawsWhereItIsLaidOut) {
    Transform* root = canvas->transform;
    // Top bar: a panel across the top with gold and diamond counters.
    Image* bar = Sprite(root, "Panel", {0, -70}, {-40, 120}, {0.5f, 1});
    bar->rectTransform()->anchorMin = {0, 1};
    bar->rectTransform()->anchorMax = {1, 1};
    bar->type = Image::Type::Sliced;
    Sprite(bar->transform, "Gold", {70, 0}, {80, 80}, {0, 0.5f});
    Label(bar->transform, "12.5K", 44, {210, 0}, {200, 80}, {0, 0.5f});
    Sprite(bar->transform, "Diamond", {-220, 0}, {80, 80}, {1, 0.5f});
    Label(bar->transform, "250", 44, {-110, 0}, {160, 80}, {1, 0.5f});
    // A row of icons.
    const char* icons[] = {"Clock", "Lock",   "Chain", "Gift",      "Wheel",     "Star",
                           "Heart", "Shield", "Sword", "Lightning", "ArrowHead", "Shadow"};
    for (int i = 0; i < 12; ++i)
        Sprite(root, icons[i], {-300.0f + (i % 6) * 120.0f, 300.0f - (i / 6) * 130.0f}, {100, 100});
    // A health bar, 60 % full.
    Image* frame = Sprite(root, "BarFrame", {0, 0}, {600, 48});
    frame->type = Image::Type::Sliced;
    Image* fill = Sprite(frame->transform, "BarFill", {0, 0}, {-12, -12});
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {1, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.6f;
    fill->color = Color(1.0f, 0.3f, 0.35f, 1);
    // A radial timer.
    Image* timer = Sprite(root, "Clock", {0, -140}, {120, 120});
    timer->type = Image::Type::Filled;
    timer->fillAmount = 0.7f;
    // Two buttons with labels, one of them disabled.
    Image* btn = Sprite(root, "Button", {-170, -400}, {300, 120});
    btn->type = Image::Type::Sliced;
    btn->node->AddComponent<Button>();
    Label(btn->transform, "Upgrade", 40, {0, 6}, {300, 120});
    Image* off = Sprite(root, "Button", {170, -400}, {300, 120});
    off->type = Image::Type::Sliced;
    auto* offButton = off->node->AddComponent<Button>();
    offButton->interactable = false;
    offButton->transition = Selectable::Transition::SpriteSwap;
    offButton->spriteState.disabledSprite = Resources::Load<::Sprite>("Sprites/ButtonDisabled");
    Label(off->transform, "Locked", 40, {0, 6}, {300, 120});

    std::vector<Color32> px = Render();
    Color32 sky(128, 191, 242, 255);
    EXPECT_TRUE(Close(At(px, {10, 700}), sky)) << "the camera's background shows where no UI is";
    EXPECT_TRUE(Close(At(px, {375, 1334 - 70 + 30}), Color32(255, 243, 214, 255), 30)) << "the panel's cream";
    EXPECT_TRUE(Close(At(px, {110, 1334 - 70}), Color32(255, 211, 78, 255), 40)) << "the coin's face";
    // The bar: red where filled (left of 60 %), dark trough beyond.
    Color32 filled = At(px, {375 - 300 + 6 + 588 * 0.3f, 667 + 8});
    Color32 empty = At(px, {375 - 300 + 6 + 588 * 0.8f, 667});
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(filled.g, 120);
    EXPECT_LT(empty.r, 80);
    // The enabled button is green, the disabled one grey.
    Color32 green = At(px, {375 - 170 - 120, 667 - 400 - 30});
    Color32 grey = At(px, {375 + 170 + 120, 667 - 400 - 30});
    EXPECT_GT(green.g, green.r + 40);
    EXPECT_LT(std::abs(grey.r - grey.g), 12);
    // Pressing the button darkens it.
    InputInjector::MouseDown({(375 - 170 - 120) * 0.5f, (667 - 400 - 30) * 0.5f});
    std::vector<Color32> pressed = Render();
    Color32 dark = At(pressed, {375 - 170 - 120, 667 - 400 - 30});
    EXPECT_LT(dark.g, green.g - 20);
    InputInjector::MouseUp({(375 - 170 - 120) * 0.5f, (667 - 400 - 30) * 0.5f});
    Render();
}

TEST_F(UIRenderTest, TextIsSolidInsideItsGlyphsWithAnOutlineAround) {
    Text* t = Label(canvas->transform, "I", 400, {0, 0}, {600, 600});
    t->color = Color::white();
    t->node->GetComponent<Outline>()->effectDistance = {24, 24};
    std::vector<Color32> px = Render();
    // The middle of the stem is the text colour; just beside it, the outline.
    Color32 inside = At(px, {375, 667});
    EXPECT_TRUE(Close(inside, Color32(255, 255, 255, 255), 10));
    float stemHalf = 0;
    for (float dx = 0; dx < 200; dx += 1)
        if (!Close(At(px, {375 + dx, 667}), Color32(255, 255, 255, 255), 60)) {
            stemHalf = dx;
            break;
        }
    ASSERT_GT(stemHalf, 10);
    Color32 rim = At(px, {375 + stemHalf + 10, 667});
    EXPECT_TRUE(Close(rim, Color32(64, 31, 5, 255), 40))
        << int(rim.r) << "," << int(rim.g) << "," << int(rim.b);
}

TEST_F(UIRenderTest, CameraCanvasesDrawWithTheirCameraAndOverlaysOnTop) {
    Node* camNode = Node::Create("UICamera");
    camNode->transform->localPosition = {1000, 1000, 1000};
    auto* uiCam = camNode->AddComponent<Camera>();
    uiCam->orthographic = true;
    uiCam->clearFlags = CameraClearFlags::Depth;
    uiCam->cullingMask = LayerMask::GetMask({"UI"});
    uiCam->farClipPlane = 250;
    uiCam->depth = 1;
    Canvas* window = MakeCanvas("Window", 0, uiCam);
    window->node->layer = LayerMask::NameToLayer("UI");
    window->node->AddComponent<CanvasScaler>();
    MakeGraphic(window->transform, "Red", {0, 0}, {300, 300})->color = Color::red();
    MakeGraphic(canvas->transform, "Blue", {0, 0}, {100, 100})->color = Color::blue();

    std::vector<Color32> px = Render();
    EXPECT_TRUE(Close(At(px, {375, 667}), Color32(0, 0, 255, 255), 8)) << "the overlay is on top";
    EXPECT_TRUE(Close(At(px, {375 + 120, 667}), Color32(255, 0, 0, 255), 8))
        << "the window, through its camera";
    EXPECT_TRUE(Close(At(px, {375 + 200, 667}), Color32(128, 191, 242, 255)));
    window->node->layer = 0; // hidden windows move off the camera's layer
    px = Render();
    EXPECT_TRUE(Close(At(px, {375 + 120, 667}), Color32(128, 191, 242, 255)));
}

// Labels in the world (health bars, damage numbers) each have a canvas of
// their own. Those drawn one after another take one call between them, and
// the picture is the one they make drawn one by one: a camera canvas
// between each pair (its mark kept in a corner, away from the labels)
// forces that, as nothing may be joined across it.
TEST_F(UIRenderTest, WorldCanvasesNextToEachOtherDrawInOneCallWithTheSamePixels) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto worldCanvas = [&](const char* name, int order, Vector3 position) {
        Node* n = Node::Create(name);
        auto* rt = n->AddComponent<RectTransform>();
        auto* c = n->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        c->sortingOrder = order;
        // Placed once it is a world canvas (an overlay places itself).
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {100, 100};
        rt->anchoredPosition = {position.x, position.y};
        rt->localPosition = position;
        rt->localRotation = Quaternion::identity();
        rt->localScale = Vector3::one() * 0.01f;
        return c;
    };
    // Six coins, overlapping and see-through, so their order shows; then
    // four damage numbers.
    auto coinCentre = [](int i) { return Vector3(-1.2f + 0.45f * i, -1.5f + 0.3f * i, 5); };
    for (int i = 0; i < 6; ++i) {
        Canvas* c = worldCanvas("Coin", 2 * i, coinCentre(i));
        Image* coin = Sprite(c->transform, "Gold", {0, 0}, {100, 100});
        coin->color = Color(1, 1 - 0.15f * i, 0.2f * i, 0.7f);
    }
    for (int i = 0; i < 4; ++i) {
        Canvas* c = worldCanvas("Number", 20 + 2 * i, {-1.1f + 0.7f * i, 1.2f, 5});
        Label(c->transform, "-12", 40, {0, 0}, {100, 60});
    }
    // Camera canvases, each with a small mark in the bottom-left corner.
    std::vector<Canvas*> between;
    for (int i = 0; i < 9; ++i) {
        Canvas* c = MakeCanvas("Between", 100 + i, cam, false);
        MakeGraphic(c->transform, "Mark", {10.0f + 4 * i, 10}, {4, 4}, {0, 0})->color = Color::green();
        between.push_back(c);
    }

    std::vector<Color32> joined = Render();
    int joinedCalls = Renderer::stats().drawCalls;
    // The coins cover much of the view: they draw apart from the numbers,
    // with the images' program.
    EXPECT_EQ(Renderer::stats().uiCommands, 2 + 9) << "one call for the coins, one for the numbers";
    EXPECT_EQ(joinedCalls, 2 + 9);
    for (int i = 0; i < 6; ++i) {
        Vector3 p = cam->WorldToScreenPoint(coinCentre(i));
        Color32 c = joined[static_cast<size_t>(p.y) * kW + static_cast<size_t>(p.x)];
        EXPECT_FALSE(Close(c, Color32(128, 191, 242, 255), 8)) << "coin " << i << " shows";
    }

    // The same picture, with every label drawn by itself.
    for (int i = 0; i < 9; ++i)
        between[static_cast<size_t>(i)]->sortingOrder = i < 5 ? 2 * i + 1 : 20 + 2 * (i - 5) - 1;
    std::vector<Color32> apart = Render();
    EXPECT_EQ(Renderer::stats().uiCommands, 6 + 4 + 9);
    EXPECT_LT(joinedCalls, Renderer::stats().drawCalls);
    ASSERT_EQ(joined.size(), apart.size());
    size_t differing = 0;
    for (size_t i = 0; i < joined.size(); ++i)
        differing += joined[i] == apart[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u) << "joined labels draw the pixels they draw one by one";
}
