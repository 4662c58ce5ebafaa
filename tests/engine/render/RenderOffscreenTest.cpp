// Renders small scenes offscreen (EGL, Mesa's software rasteriser here) and
// checks colours at known places.
#include "RenderPrinters.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Offscreen.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

class RenderOffscreen : public EngineTest {
protected:
    static constexpr int kW = 160, kH = 120;

    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        if (!Offscreen::Init(kW, kH, &error)) GTEST_SKIP() << "no EGL context: " << error;
    }
    void TearDown() override {
        Renderer::SetUIHook(savedHook_);
        // Later tests must not pay for rendering in every frame they step.
        Offscreen::Shutdown();
        EngineTest::TearDown();
    }

    Camera* MakeCamera(Vector3 position, Vector3 euler, Color background) {
        Node* n = Node::Create("Main Camera");
        n->tag = "MainCamera";
        n->transform->localPosition = position;
        n->transform->SetLocalEulerAngles(euler);
        auto* c = n->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }

    Node* MakeShape(PrimitiveType type, Vector3 position, Vector3 scale, Material* m) {
        Node* n = Node::Create("Shape");
        n->transform->localPosition = position;
        n->transform->localScale = scale;
        n->AddComponent<MeshFilter>()->primitive = type;
        n->AddComponent<MeshRenderer>()->material = m;
        return n;
    }

    void Render() {
        Renderer::RenderFrame();
        ASSERT_TRUE(Offscreen::ReadPixels(pixels_));
        if (const char* dir = std::getenv("BULWARK_RENDER_TEST_PNG")) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            Screenshot::WritePng(std::string(dir) + "/" + name + ".png", kW, kH, pixels_);
        }
    }
    Material* Transparent(Color c) {
        Material* m = Mat(c);
        m->blendMode = BlendMode::Transparent;
        return m;
    }
    Projector* MakeProjector(Vector3 position, float size) {
        Node* n = Node::Create("Projector");
        n->transform->localPosition = position;
        n->transform->SetLocalEulerAngles({90, 0, 0}); // straight down
        auto* p = n->AddComponent<Projector>();
        p->orthographicSize = size;
        p->farClipPlane = 10;
        return p;
    }
    // Pixel at (x, y) from the bottom-left.
    Color32 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * kW + static_cast<size_t>(x)]; }

    std::vector<Color32> pixels_;
    std::vector<std::unique_ptr<Material>> materials_;
    Renderer::UIHook savedHook_ = Renderer::uiHook(); // the UI toolkit's, put back after each test
    Material* Mat(Color c, bool lit = false) {
        materials_.push_back(std::make_unique<Material>(c, lit));
        return materials_.back().get();
    }
};

TEST_F(RenderOffscreen, RedBoxInTheMiddleOnTheBackground) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    MakeShape(PrimitiveType::Box, {0, 0, 0}, {1, 1, 1}, Mat(Color::red()));
    Step();
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(2, 2), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(kW - 3, kH - 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(Renderer::stats().camerasRendered, 1);
}

TEST_F(RenderOffscreen, LitFacesFacingTheLightAreBrighter) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    Node* light = Node::Create("Light");
    light->transform->SetLocalEulerAngles({0, 90, 0}); // shines along +x: lights faces looking -x
    light->AddComponent<Light>()->color = Color::white();
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    Node* box = MakeShape(PrimitiveType::Box, {0, 0, 0}, {2, 2, 2}, Mat(Color::white(), true));
    box->transform->SetLocalEulerAngles({0, 45, 0}); // the camera sees the -x face on the left
    Step();
    Render();
    Color32 lit = At(kW / 2 - 12, kH / 2), dark = At(kW / 2 + 12, kH / 2);
    EXPECT_GT(lit.r, 150);
    EXPECT_LT(dark.r, 70);
    EXPECT_GE(dark.r, 45) << "the ambient light still reaches it";
}

TEST_F(RenderOffscreen, ProjectorShadowsTheGroundBelowIt) {
    Camera* cam = MakeCamera({0, 10, 0}, {90, 0, 0}, Color::black());
    cam->orthographic = true;
    cam->orthographicSize = 3;
    Node* ground = MakeShape(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, Mat(Color::white()));
    Projector* blob = MakeProjector({0, 2, 0}, 1.0f);
    Step();
    Render();
    Color32 under = At(kW / 2, kH / 2), away = At(10, 10);
    EXPECT_EQ(away, Color32(255, 255, 255, 255));
    EXPECT_NEAR(under.r, 102, 4) << "60 % darker in the blob's core";
    EXPECT_EQ(under.r, under.g);

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    for (const auto& [what, change, undo] : {
             Case{"ignored layer", [&] { blob->ignoreLayers = 1 << 0; }, [&] { blob->ignoreLayers = 0; }},
             Case{"receiver opts out", [&] { ground->GetComponent<MeshRenderer>()->receiveShadows = false; },
                  [&] { ground->GetComponent<MeshRenderer>()->receiveShadows = true; }},
             Case{"ground beyond the far plane", [&] { blob->farClipPlane = 1.5f; },
                  [&] { blob->farClipPlane = 10; }},
             Case{"projector disabled", [&] { blob->SetEnabled(false); }, [&] { blob->SetEnabled(true); }},
         }) {
        change();
        Render();
        EXPECT_EQ(At(kW / 2, kH / 2), Color32(255, 255, 255, 255)) << what;
        undo();
    }
    Render();
    EXPECT_NEAR(At(kW / 2, kH / 2).r, 102, 4) << "back again";
}

TEST_F(RenderOffscreen, TransparentMeshesBlendBackToFront) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    // The near one is made first: drawing order must come from distance.
    MakeShape(PrimitiveType::Quad, {0, 0, 0}, {2, 2, 1}, Transparent(Color(1, 0, 0, 0.5f)));
    MakeShape(PrimitiveType::Quad, {0, 0, 1}, {2, 2, 1}, Transparent(Color(0, 0, 1, 0.5f)));
    Step();
    Render();
    Color32 c = At(kW / 2, kH / 2);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.b, 64, 2);
    EXPECT_EQ(c.g, 0);
}

TEST_F(RenderOffscreen, AnOpaqueMaterialWithoutDepthWritesLetsLaterQueuesShowThrough) {
    // A near green box drawn first and a far red one behind it: with depth
    // writes the green one hides the red; without them the red one, in a
    // later queue, shows in front, and the green one still covers the
    // background and hides what an earlier queue drew behind it.
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    Material* nearMat = Mat(Color::green());
    nearMat->renderQueue = 1990;
    MakeShape(PrimitiveType::Box, {0, 0, 0}, {2, 2, 1}, nearMat);
    MakeShape(PrimitiveType::Box, {0, 0, 2}, {1, 1, 1}, Mat(Color::red()));
    Material* floorMat = Mat(Color::blue());
    floorMat->renderQueue = 1900;
    MakeShape(PrimitiveType::Box, {1.15f, 0, 3}, {0.5f, 0.5f, 0.5f}, floorMat);
    Step();
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(0, 255, 0, 255))
        << "with depth writes the near box hides the far one";
    EXPECT_EQ(At(kW / 2 + 15, kH / 2), Color32(0, 255, 0, 255));
    nearMat->zWrite = false;
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(255, 0, 0, 255)) << "the later queue shows through";
    EXPECT_EQ(At(kW / 2 + 15, kH / 2), Color32(0, 255, 0, 255)) << "an earlier queue stays hidden";
    nearMat->color = Color::clear();
    nearMat->renderQueue = 3000;
    nearMat->blendMode = BlendMode::Transparent;
    Render();
    EXPECT_EQ(At(kW / 2 + 15, kH / 2), Color32(0, 0, 255, 255)) << "what the near box hid";
    EXPECT_EQ(At(2, 2), Color32(0, 0, 0, 255));
}

TEST_F(RenderOffscreen, CullingMaskLeavesOutOtherLayers) {
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    Node* box = MakeShape(PrimitiveType::Box, {0, 0, 0}, {1, 1, 1}, Mat(Color::green()));
    box->layer = 8;
    cam->cullingMask = ~(1 << 8);
    Step();
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(0, 0, 0, 255));
    cam->cullingMask = 1 << 8;
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(0, 255, 0, 255));
}

TEST_F(RenderOffscreen, CamerasDrawIntoTextureTargetsAndViewportRects) {
    auto rt = std::make_unique<RenderTexture>(64, 32, 16);
    Camera* snapshot = MakeCamera({100, 0, -5}, {0, 0, 0}, Color(0, 1, 0, 0));
    snapshot->targetTexture = rt.get();
    snapshot->node->tag = "Untagged";
    MakeShape(PrimitiveType::Box, {100, 0, 0}, {1, 1, 1}, Mat(Color::red()));
    Camera* screen = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    screen->rect = Rect(0.5f, 0, 0.5f, 1);
    Step();
    Render();
    std::vector<Color32> texels;
    ASSERT_TRUE(rt->ReadPixels(texels));
    ASSERT_EQ(texels.size(), 64u * 32u);
    EXPECT_EQ(texels[16 * 64 + 32], Color32(255, 0, 0, 255)) << "the box in the middle of the texture";
    EXPECT_EQ(texels[1 * 64 + 1], Color32(0, 255, 0, 0)) << "the clear colour, alpha kept";
    EXPECT_EQ(At(kW * 3 / 4, kH / 2), Color32(0, 0, 255, 255)) << "right half: the screen camera";
    EXPECT_EQ(At(kW / 4, kH / 2), Color32(0, 0, 0, 255)) << "left half: nobody draws there";
    // The snapshot was drawn in the frame before (Step), and nothing it sees
    // has changed since: its texture keeps that picture.
    EXPECT_EQ(Renderer::stats().camerasRendered, 1);
    EXPECT_EQ(Renderer::stats().passesReused, 1);
}

TEST_F(RenderOffscreen, TargetMadeAfterAnotherPassDrawsItsMeshesAsWell) {
    // The board set-up: the screen camera draws first, then a camera whose
    // texture target is only made now, in the middle of the frame (and made
    // again when it changes size). Making it binds its colour texture; the
    // meshes must still sample their own (white) texture, not the target.
    Camera* screen = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    MakeShape(PrimitiveType::Box, {0, 0, 0}, {1, 1, 1}, Mat(Color::red()));
    auto rt = std::make_unique<RenderTexture>(64, 32, 16);
    Camera* board = MakeCamera({100, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 0));
    board->node->tag = "Untagged";
    board->depth = screen->depth + 1;
    MakeShape(PrimitiveType::Box, {100, 0, 0}, {1, 1, 1}, Mat(Color::green()));
    Step();
    board->targetTexture = rt.get(); // made in the next frame, after the screen's pass
    for (int size : {32, 48}) {
        rt->SetSize(2 * size, size);
        Render();
        std::vector<Color32> texels;
        ASSERT_TRUE(rt->ReadPixels(texels));
        ASSERT_EQ(texels.size(), 2u * size * size);
        auto texel = [&](int x, int y) { return texels[static_cast<size_t>(y) * 2 * size + x]; };
        EXPECT_EQ(texel(size, size / 2), Color32(0, 255, 0, 255)) << "the box in the target, " << size;
        EXPECT_EQ(texel(1, 1), Color32(0, 0, 0, 0)) << "clear around it, " << size;
        EXPECT_EQ(At(kW / 2, kH / 2), Color32(255, 0, 0, 255)) << "the screen's box, " << size;
    }
}

TEST_F(RenderOffscreen, MaterialShowingAnUnmadeTargetKeepsThePassOnItsTarget) {
    // A material whose texture is a render target nobody has drawn into yet:
    // the target is made while the pass samples it, which must not move the
    // pass off the screen it draws into.
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    auto unmade = std::make_unique<RenderTexture>(16, 16, 0);
    Material* showsTarget = Mat(Color::white()); // made first: drawn first
    MakeShape(PrimitiveType::Box, {-1.5f, 0, 0}, {1, 1, 1}, showsTarget);
    MakeShape(PrimitiveType::Box, {1.5f, 0, 0}, {1, 1, 1}, Mat(Color::green()));
    Step();
    showsTarget->texture = unmade.get(); // made in the next frame, inside the pass
    Render();
    int right = static_cast<int>(kW * (0.5f + 1.5f / (2 * 5 * std::tan(Mathf::Deg2Rad * 30.0f) * kW / kH)));
    EXPECT_EQ(At(right, kH / 2), Color32(0, 255, 0, 255)) << "the box drawn after the target was made";
    EXPECT_EQ(At(2, 2), Color32(0, 0, 255, 255));
}

TEST_F(RenderOffscreen, ShadowCameraAndProjectorThrowTheCastersShadow) {
    // The projected-shadow set-up: a camera draws the casters' silhouettes
    // into a texture that a projector on the same node throws on the ground.
    const int casterLayer = 9;
    Camera* view = MakeCamera({0, 10, 0}, {90, 0, 0}, Color::black());
    view->orthographic = true;
    view->orthographicSize = 3;
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, Mat(Color::white()));
    Node* caster = MakeShape(PrimitiveType::Box, {-1.5f, 1, 0}, {0.5f, 0.5f, 0.5f}, Mat(Color::white()));
    caster->layer = casterLayer;

    auto shadowTex = std::make_unique<RenderTexture>(128, 128, 0);
    Node* rig = Node::Create("Shadow");
    rig->transform->localPosition = {0, 5, 0};
    rig->transform->SetLocalEulerAngles({90, 0, 0});
    auto* projector = rig->AddComponent<Projector>();
    projector->orthographicSize = 3;
    projector->nearClipPlane = 0.1f;
    projector->farClipPlane = 10;
    projector->ignoreLayers = 1 << casterLayer;
    auto shadowMat = std::make_unique<Material>(Color(0, 0, 0, 0.5f), false);
    shadowMat->SetTexture("_ShadowTex", shadowTex.get());
    projector->material = shadowMat.get();
    auto* shadowCam = rig->AddComponent<Camera>();
    shadowCam->clearFlags = CameraClearFlags::SolidColor;
    shadowCam->backgroundColor = Color(0, 0, 0, 1);
    shadowCam->orthographic = true;
    shadowCam->orthographicSize = 3;
    shadowCam->depth = -100;
    shadowCam->nearClipPlane = projector->nearClipPlane;
    shadowCam->farClipPlane = projector->farClipPlane;
    shadowCam->targetTexture = shadowTex.get();
    shadowCam->cullingMask = 1 << casterLayer;
    shadowCam->SetReplacementShader(Shader::Find("Bulwark/SolidColor"), "RenderType");
    view->cullingMask = ~(1 << casterLayer); // look at the ground only

    Step();
    Render();
    // The caster stands at x = -1.5 of a 6-unit-wide view: a quarter of the way in.
    int casterX = static_cast<int>(kW * (0.5f - 1.5f / (6.0f * kW / kH)));
    EXPECT_NEAR(At(casterX, kH / 2).r, 128, 4) << "half-strength shadow under the caster";
    EXPECT_EQ(At(kW - casterX, kH / 2), Color32(255, 255, 255, 255)) << "no shadow on the other side";
}

TEST_F(RenderOffscreen, SkyboxShowsSkyAboveAndGroundBelow) {
    Camera* cam = MakeCamera({0, 0, 0}, {-90, 0, 0}, Color::black());
    cam->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skyColor = Color(0, 0, 1, 1);
    RenderSettings::horizonColor = Color(1, 1, 1, 1);
    RenderSettings::groundColor = Color(0, 1, 0, 1);
    Step();
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(0, 0, 255, 255)) << "straight up";
    cam->transform->SetLocalEulerAngles({90, 0, 0});
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(0, 255, 0, 255)) << "straight down";
}

TEST_F(RenderOffscreen, SharedMeshAndMaterialDrawAsOneInstancedCall) {
    MakeCamera({0, 0, -30}, {0, 0, 0}, Color::black());
    Material* a = Mat(Color::red());
    Material* b = Mat(Color::green());
    for (int i = 0; i < 50; ++i)
        MakeShape(PrimitiveType::Box, {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0},
                  Vector3::one() * 0.5f, i % 2 ? a : b);
    Step();
    Render();
    EXPECT_EQ(Renderer::stats().drawCalls, 2);
    EXPECT_EQ(Renderer::stats().meshDrawCalls, 2);
    EXPECT_EQ(Renderer::stats().instances, 50);
    EXPECT_EQ(Renderer::stats().triangles, 50 * 12);
    // Boxes out of view are not drawn.
    MakeShape(PrimitiveType::Sphere, {500, 0, 0}, Vector3::one(), a);
    Render();
    EXPECT_EQ(Renderer::stats().drawCalls, 2);
}

TEST_F(RenderOffscreen, ParticlesDrawAsCameraFacingBillboards) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    Node* n = Node::Create("Sparks");
    auto* p = n->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->startSpeed = 0;
    p->shapeRadius = 0;
    p->startSize = 1;
    p->endSize = -1;
    p->startColor = Color(1, 1, 0, 1);
    p->endColor = Color(1, 1, 0, 1);
    auto flat = std::make_unique<Material>(Color::white(), false);
    flat->blendMode = BlendMode::Transparent; // no texture: solid squares
    p->material = flat.get();
    p->Emit(1);
    Render();
    EXPECT_EQ(At(kW / 2, kH / 2), Color32(255, 255, 0, 255));
    EXPECT_EQ(At(5, 5), Color32(0, 0, 0, 255));
}

TEST_F(RenderOffscreen, UIHookDrawsOverlayAfterTheCamerasWithClipping) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    MakeShape(PrimitiveType::Box, {0, 0, 0}, {1, 1, 1}, Mat(Color::red()));
    UIDrawList list;
    list.viewProjection = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);
    Color32 white(255, 255, 255, 255);
    auto quad = [&](float x0, float y0, float x1, float y1, Color32 c, const Rect* clip) {
        UIVertex v[4] = {{{x0, y0, 0}, {0, 0}, c},
                         {{x1, y0, 0}, {1, 0}, c},
                         {{x1, y1, 0}, {1, 1}, c},
                         {{x0, y1, 0}, {0, 1}, c}};
        list.AddQuad(v, nullptr, false, clip);
    };
    Rect clip(0, 0, kW / 2.0f, kH);
    quad(0, 0, kW, 20, white, &clip); // a bar along the bottom, clipped to the left half
    quad(kW / 2.0f - 10, kH / 2.0f - 10, kW / 2.0f + 10, kH / 2.0f + 10, Color32(0, 0, 255, 128), nullptr);
    std::vector<Camera*> calls;
    Renderer::SetUIHook([&](Camera* c) {
        calls.push_back(c);
        if (!c) Renderer::DrawUI(list);
    });
    Render();
    // Once to note what the UI covers before the cameras draw, once to draw.
    ASSERT_EQ(calls.size(), 4u);
    for (size_t pass : {0u, 2u}) {
        EXPECT_NE(calls[pass], nullptr) << "the camera's own canvases first";
        EXPECT_EQ(calls[pass + 1], nullptr) << "then the overlay";
    }
    EXPECT_EQ(Renderer::stats().pixelsLeftOut, 0) << "the clipped bar does not reach across";
    EXPECT_EQ(At(10, 10), white);
    EXPECT_EQ(At(kW - 10, 10), Color32(0, 0, 0, 255)) << "clipped away";
    Color32 mid = At(kW / 2, kH / 2);
    EXPECT_NEAR(mid.r, 127, 2) << "half-transparent blue over the red box";
    EXPECT_NEAR(mid.b, 128, 2);
}

TEST_F(RenderOffscreen, DistanceTextFillsInsideTheEdgeAndOutlinesAroundIt) {
    // A distance ramp along x: alpha 0 at the left edge to 1 at the right;
    // the glyph edge (0.5) is in the middle.
    Texture ramp(64, 1);
    for (int x = 0; x < 64; ++x)
        ramp.SetPixel(x, 0, Color32(255, 255, 255, static_cast<uint8_t>(x * 255 / 63)));
    UIDrawList list;
    list.viewProjection = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);
    Color32 text(255, 255, 0, 255);
    UIVertex v[4] = {{{0, 0, 0}, {0, 0.5f}, text},
                     {{kW, 0, 0}, {1, 0.5f}, text},
                     {{kW, kH, 0}, {1, 0.5f}, text},
                     {{0, kH, 0}, {0, 0.5f}, text}};
    list.AddOutlinedQuad(v, &ramp, 0.2f, Color32(255, 0, 0, 255));
    Renderer::SetUIHook([&](Camera* c) {
        if (!c) Renderer::DrawUI(list);
    });
    Render();
    EXPECT_EQ(At(kW * 9 / 10, kH / 2), text) << "inside the glyph";
    EXPECT_EQ(At(kW * 4 / 10, kH / 2), Color32(255, 0, 0, 255)) << "in the outline band (0.3 to 0.5)";
    EXPECT_EQ(At(kW / 10, kH / 2), Color32(0, 0, 0, 255)) << "outside: nothing drawn";
}

// Images, plain quads and text that overlap: each covers the one added
// before it, within a call and from one call to the next. (The bands are
// large, so the images draw apart from the text: three calls.)
TEST_F(RenderOffscreen, ImagesPlainQuadsAndTextCoverInTheOrderAdded) {
    Texture red(1, 1);
    red.SetPixel(0, 0, Color32(255, 0, 0, 255));
    Texture glyphs(1, 1); // everywhere inside the glyph
    glyphs.SetPixel(0, 0, Color32(255, 255, 255, 255));
    UIDrawList list;
    list.viewProjection = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);
    auto quad = [&](float x0, float x1, Color32 c, const Texture* t, bool text) {
        UIVertex v[4] = {{{x0, 0, 0}, {0, 0}, c},
                         {{x1, 0, 0}, {1, 0}, c},
                         {{x1, kH, 0}, {1, 1}, c},
                         {{x0, kH, 0}, {0, 1}, c}};
        list.AddQuad(v, t, text);
    };
    // Bands across the picture, each overlapping the one before.
    quad(0, 80, Color32(255, 255, 255, 255), &red, false);    // red image
    quad(40, 120, Color32(0, 255, 0, 255), &glyphs, true);    // green text over it
    quad(100, 160, Color32(0, 0, 255, 128), nullptr, false);  // see-through blue over that
    quad(140, 160, Color32(255, 255, 255, 255), &red, false); // red again on top
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(list.commands[1].hasText() && !list.commands[2].hasText());
    Renderer::SetUIHook([&](Camera* c) {
        if (!c) Renderer::DrawUI(list);
    });
    Render();
    EXPECT_EQ(Renderer::stats().uiCommands, 3);
    EXPECT_EQ(At(20, kH / 2), Color32(255, 0, 0, 255)) << "the image alone";
    EXPECT_EQ(At(60, kH / 2), Color32(0, 255, 0, 255)) << "text over the image";
    Color32 mixed = At(110, kH / 2);
    EXPECT_NEAR(mixed.g, 127, 2) << "blue over the text, half see-through";
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(At(130, kH / 2), Color32(0, 0, 128, 255)) << "blue over the black background";
    EXPECT_EQ(At(150, kH / 2), Color32(255, 0, 0, 255)) << "the last image on top of all";
}

// Images and plain quads come out the same from the images' program (a call
// without text) as from the full one (a call that also holds text): small
// see-through quads over a filtered four-colour texture, drawn once alone
// and once after a glyph in the same call.
TEST_F(RenderOffscreen, ImagesAndPlainQuadsLookTheSameWithOrWithoutTextInTheirCall) {
    Texture four(2, 2);
    four.SetPixel(0, 0, Color32(255, 0, 0, 255));
    four.SetPixel(1, 0, Color32(0, 255, 0, 200));
    four.SetPixel(0, 1, Color32(0, 0, 255, 100));
    four.SetPixel(1, 1, Color32(255, 255, 255, 0));
    Texture glyphs(1, 1);
    glyphs.SetPixel(0, 0, Color32(255, 255, 255, 255));
    auto build = [&](UIDrawList& list, bool withText) {
        list.viewProjection = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);
        auto quad = [&](float x, float y, float size, Color32 c, const Texture* t, bool text) {
            UIVertex v[4] = {{{x, y, 0}, {0, 0}, c},
                             {{x + size, y, 0}, {1, 0}, c},
                             {{x + size, y + size, 0}, {1, 1}, c},
                             {{x, y + size, 0}, {0, 1}, c}};
            list.AddQuad(v, t, text);
        };
        if (withText) quad(150, 110, 8, Color32(0, 255, 0, 255), &glyphs, true);
        for (int i = 0; i < 6; ++i) {
            float x = 10.0f + 12.0f * i, y = 20.0f + 6.0f * i;
            Color32 tint(255, static_cast<uint8_t>(255 - 40 * i), static_cast<uint8_t>(40 * i),
                         static_cast<uint8_t>(255 - 30 * i));
            quad(x, y, 14, tint, &four, false);                                // image
            quad(x + 6, y + 6, 8, Color32(200, 120, 40, 160), nullptr, false); // plain, see-through
        }
    };
    UIDrawList alone, withText;
    build(alone, false);
    build(withText, true);
    ASSERT_EQ(alone.commands.size(), 1u);
    ASSERT_EQ(withText.commands.size(), 1u) << "small images join the text's call";
    ASSERT_FALSE(alone.commands[0].hasText());
    ASSERT_TRUE(withText.commands[0].hasText());
    const UIDrawList* drawn = &alone;
    Renderer::SetUIHook([&](Camera* c) {
        if (!c) Renderer::DrawUI(*drawn);
    });
    Render();
    std::vector<Color32> images = pixels_;
    drawn = &withText;
    Render();
    size_t differing = 0, shaded = 0;
    for (int y = 0; y < 100; ++y) // below the glyph
        for (int x = 0; x < kW; ++x) {
            size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
            differing += images[i] == pixels_[i] ? 0 : 1;
            shaded += images[i] == Color32(0, 0, 0, 255) ? 0 : 1;
        }
    EXPECT_GT(shaded, 1000u);
    EXPECT_EQ(differing, 0u);
}

// A band of UI across the bottom fifth, drawn after a blue scene: an opaque
// one (in the overlay, or in a later camera that clears its depth) spares
// the scene those rows and the picture stays the same; a see-through one,
// or one tested against the scene's depth, spares nothing.
TEST_F(RenderOffscreen, SceneRowsUnderOpaqueUIAreLeftOutAndThePictureKept) {
    struct Case {
        const char* what;
        uint8_t alpha;
        bool inCamera; // drawn in a second camera's pass, not the overlay
        CameraClearFlags secondClears;
        int leftOut; // the overlay hides the band of both cameras
    };
    const Case cases[] = {
        {"opaque, overlay", 255, false, CameraClearFlags::Depth, 2 * kW * kH / 5},
        {"see-through, overlay", 128, false, CameraClearFlags::Depth, 0},
        {"opaque, camera that clears depth", 255, true, CameraClearFlags::Depth, kW * kH / 5},
        {"opaque, camera that keeps the scene's depth", 255, true, CameraClearFlags::Nothing, 0},
    };
    Camera* scene = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    Node* n = Node::Create("UI Camera");
    auto* second = n->AddComponent<Camera>();
    second->depth = 1;
    second->cullingMask = 0;
    UIDrawList list;
    Camera* drawIn = nullptr;
    Renderer::SetUIHook([&](Camera* c) {
        if (c == drawIn) Renderer::DrawUI(list);
    });
    for (const Case& c : cases) {
        second->clearFlags = c.secondClears;
        drawIn = c.inCamera ? second : nullptr;
        list.Clear();
        list.viewProjection = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);
        Color32 col(255, 0, 0, c.alpha);
        UIVertex v[4] = {{{0, 0, 0}, {0, 0}, col},
                         {{kW, 0, 0}, {1, 0}, col},
                         {{kW, kH / 5, 0}, {1, 1}, col},
                         {{0, kH / 5, 0}, {0, 1}, col}};
        list.AddQuad(v, nullptr);
        Render();
        EXPECT_EQ(Renderer::stats().pixelsLeftOut, c.leftOut) << c.what;
        Color32 band = At(kW / 2, kH / 10);
        if (c.alpha == 255) {
            EXPECT_EQ(band, Color32(255, 0, 0, 255)) << c.what;
        } else {
            EXPECT_NEAR(band.r, 128, 2) << c.what << ": red over the blue scene";
            EXPECT_NEAR(band.b, 127, 2) << c.what;
        }
        EXPECT_EQ(At(kW / 2, kH / 5), Color32(0, 0, 255, 255)) << c.what << ": the row above the band";
        EXPECT_EQ(At(0, kH / 5 - 1), band) << c.what << ": the band's top row";
    }
    (void)scene;
}

TEST_F(RenderOffscreen, BrokenMeshIsReportedOnceAndSkipped) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
    Mesh broken("Broken");
    broken.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    broken.SetTriangles({0, 1, 7});
    Node* n = MakeShape(PrimitiveType::None, {0, 0, 0}, Vector3::one(), Mat(Color::red()));
    n->GetComponent<MeshFilter>()->mesh = &broken;
    MakeShape(PrimitiveType::Box, {2, 0, 0}, Vector3::one(), Mat(Color::green()));
    LogCapture log;
    Render();
    Render();
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_EQ(Renderer::stats().drawCalls, 1) << "the good box still draws";
}

TEST_F(RenderOffscreen, ScreenshotCaptureWritesThePicture) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1));
    MakeShape(PrimitiveType::Box, {0, 0, 0}, {1, 1, 1}, Mat(Color::red()));
    std::string path = ::testing::TempDir() + "/bulwark_capture.png";
    std::string error;
    ASSERT_TRUE(Screenshot::Capture(path, 40, 30, &error)) << error;
    std::string why;
    auto back = Texture::LoadFromFile(path, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->width(), 40);
    EXPECT_EQ(back->height(), 30);
    EXPECT_EQ(back->GetPixel(20, 15), Color32(255, 0, 0, 255));
    EXPECT_EQ(back->GetPixel(1, 1), Color32(0, 0, 255, 255));
    std::remove(path.c_str());
}

TEST_F(RenderOffscreen, ShowcaseSceneLoadsAndDrawsCleanly) {
    Resources::SetRoot(BULWARK_TEST_ASSETS);
    LogCapture log;
    ASSERT_TRUE(SceneAssets::Build("Showcase"));
    ASSERT_NE(Camera::main(), nullptr);
    Step(10);
    Render();
    for (const auto& e : log.entries())
        ADD_FAILURE() << e.text;
    EXPECT_GT(Renderer::stats().instances, 100);
    // Everything uses the default material, tinted per renderer: one batch
    // per primitive (plane, box, capsule, sphere, cone, cylinder).
    EXPECT_LE(Renderer::stats().meshDrawCalls, 6);
    EXPECT_GT(Renderer::stats().uiCommands, 0) << "the overlay canvas is drawn";
}

} // namespace

namespace {

// Renderer::UncoveredRows over a 100 x 50 area: rows hidden side to side at
// the bottom or top are left out; anything less leaves the area whole.
TEST(RenderUncoveredRows, LeavesOutOnlyFullRowsAtTheEdges) {
    const Rect area(0, 0, 100, 50);
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        Rect kept;
    };
    const Case cases[] = {
        {"nothing covers", {}, area},
        {"a band across the bottom", {Rect(0, 0, 100, 20)}, Rect(0, 20, 100, 30)},
        {"a band wider than the area, at the top", {Rect(-5, 30, 110, 40)}, Rect(0, 0, 100, 30)},
        {"three pieces side by side", {Rect(0, 0, 10, 20), Rect(10, 0, 80, 20), Rect(90, 0, 10, 20)},
         Rect(0, 20, 100, 30)},
        {"pieces with a pixel between them", {Rect(0, 0, 10, 20), Rect(11, 0, 89, 20)}, area},
        {"a band one pixel short of the side", {Rect(0, 0, 99, 20)}, area},
        {"a band off the edge", {Rect(0, 5, 100, 20)}, area},
        {"rows of different pieces, stacked",
         {Rect(0, 0, 100, 4), Rect(0, 4, 60, 16), Rect(60, 4, 40, 10), Rect(60, 14, 40, 6)},
         Rect(0, 20, 100, 30)},
        {"the stack stops at its first gap", {Rect(0, 0, 100, 4), Rect(0, 4, 60, 16), Rect(60, 10, 40, 10)},
         Rect(0, 4, 100, 46)},
        {"bottom and top", {Rect(0, 0, 100, 10), Rect(0, 40, 100, 10)}, Rect(0, 10, 100, 30)},
        {"everything", {Rect(0, 0, 100, 50)}, Rect(0, 0, 100, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Renderer::UncoveredRows(area, c.covers), c.kept) << c.what;
}

} // namespace
