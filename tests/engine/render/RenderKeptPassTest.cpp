// A camera drawing into a texture leaves its pass out while nothing it draws
// from has changed: the texture keeps the picture. Each change must make it
// draw again, and what it holds must then be what a twin camera, drawing the
// same view into a fresh texture, draws.
#include "RenderPrinters.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Offscreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks when a camera with a texture target may skip its pass, and that the picture it keeps is
// still right. SetUp builds a small scene seen by a snapshot camera and a twin, and Frame steps
// the engine once and reads their textures into kept_ and fresh_. A test changes something, calls
// Frame, then asks Reused whether the pass was skipped and Difference whether the two pictures
// match. Those answers describe the latest frame, so they must be read before the next Frame call.
class RenderKeptPass : public EngineTest {
protected:
    // Both cameras see just this layer, so a shape or effect must be put in it to count as part of
    // the snapshot.
    static constexpr int kLayer = 9;
    static constexpr int kW = 64, kH = 48;

    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        // The skip leaves SetUp here and the test body does not run, but TearDown still does, so
        // it has to cope with a fixture that is only partly set up.
        if (!Offscreen::Init(32, 32, &error)) GTEST_SKIP() << "no EGL context: " << error;
        // Both cameras draw the same list, so UI cannot make their pictures differ. The hook holds
        // a pointer to this fixture, which is why TearDown replaces it.
        Renderer::SetUIHook([this](Camera* c) {
            if (c == camera_ || c == twin_) Renderer::DrawUI(ui_);
        });
        // One UI unit is one pixel of the 64 x 48 target, and depths from -1 to 1 are in view.
        ui_.viewProjection = Matrix4x4::Ortho(0, kW, 0, kH, -1, 1);

        Node* sun = Node::Create("Light");
        sun->transform->SetLocalEulerAngles({50, 30, 0});
        light_ = sun->AddComponent<Light>();

        // The snapshot set-up: far from everything, an orthographic camera
        // that sees one layer into a multisampled texture with depth.
        target_ = std::make_unique<RenderTexture>(kW, kH, 16, 4);
        camera_ = MakeCamera("Snapshot", target_.get());
        twin_ = MakeCamera("Twin", nullptr);

        checker_.Resize(2, 2);
        // i % 2 is the column and i / 2 the row. Entries 0 and 3 become blue and 1 and 2 yellow,
        // which makes a checkerboard.
        for (int i = 0; i < 4; ++i)
            checker_.SetPixel(i % 2, i / 2, i % 3 ? Color32(255, 255, 0, 255) : Color32(0, 128, 255, 255));
        lit_ = Mat(Color(0.9f, 0.2f, 0.2f, 1), true);
        textured_ = Mat(Color::white(), false);
        textured_->texture = &checker_;
        // A clone, because one case rewrites the vertices and the built-in quad is shared.
        quad_ = Mesh::Quad()->Clone();
        box_ = MakeShape(PrimitiveType::Box, {99.2f, 0, 0}, lit_);
        box_->transform->SetLocalEulerAngles({20, 30, 0});
        Node* shown = MakeShape(PrimitiveType::None, {100.8f, 0, 0}, textured_);
        shown->GetComponent<MeshFilter>()->mesh = quad_.get();
        // Gives the target its first picture.
        Step();
    }
    void TearDown() override {
        Renderer::SetUIHook(savedHook_);
        Offscreen::Shutdown();
        EngineTest::TearDown();
    }

    Camera* MakeCamera(const char* name, RenderTexture* target) {
        Node* n = Node::Create(name);
        n->transform->localPosition = {100, 0, -10};
        auto* c = n->AddComponent<Camera>();
        c->orthographic = true;
        // Half the view's height: 3 units over 48 pixels, or 16 pixels per unit. The width is then
        // 4 units, x from 98 to 102, which holds the shapes at 99.2 and 100.8.
        c->orthographicSize = 1.5f;
        c->farClipPlane = 50;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color(0, 0, 0, 0);
        c->cullingMask = 1 << kLayer;
        c->targetTexture = target;
        return c;
    }
    Node* MakeShape(PrimitiveType type, Vector3 position, Material* m) {
        Node* n = Node::Create("Shape");
        n->layer = kLayer;
        n->transform->localPosition = position;
        n->AddComponent<MeshFilter>()->primitive = type;
        n->AddComponent<MeshRenderer>()->material = m;
        return n;
    }
    // The fixture owns the material. The returned pointer stays good when the vector grows,
    // because the vector moves the owning pointers and not the materials.
    Material* Mat(Color c, bool lit) {
        materials_.push_back(std::make_unique<Material>(c, lit));
        return materials_.back().get();
    }

    // One frame: the twin takes the snapshot camera's view into a texture of
    // its own, made afresh, so it always draws. Reads both pictures back.
    void Frame() {
        // These are the camera settings the tests change. A test that alters another one on
        // camera_ must have it copied here too, or the pictures will differ for that reason alone.
        twin_->transform->localPosition = camera_->transform->localPosition;
        twin_->transform->localRotation = camera_->transform->localRotation;
        twin_->orthographicSize = camera_->orthographicSize;
        // This destroys the texture the twin drew into last time, so the twin must get the new one
        // before the engine steps. The size is taken from target_ to keep the pictures comparable
        // after a resize.
        twinTarget_ = std::make_unique<RenderTexture>(target_->width(), target_->height(), 16, 4);
        twin_->targetTexture = twinTarget_.get();
        Step();
        // A failed ASSERT leaves Frame but not the test that called it, which then goes on with
        // old pixels.
        ASSERT_TRUE(target_->ReadPixels(kept_));
        ASSERT_TRUE(twinTarget_->ReadPixels(fresh_));
    }
    // "" when the pictures are the same, else where they first differ.
    static std::string Difference(const std::vector<Color32>& a, const std::vector<Color32>& b) {
        if (a.size() != b.size())
            return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
        size_t differ = 0, first = 0;
        // Walks from the end to the start, so the last difference recorded is the one with the
        // lowest index. In a picture 64 wide, index 130 is column 2 of row 2.
        for (size_t i = a.size(); i-- > 0;)
            if (!(a[i] == b[i])) ++differ, first = i;
        if (differ == 0) return "";
        return std::to_string(differ) + " pixels differ, the first at " + std::to_string(first);
    }
    // Passes left out in the last frame: the twin never is, so 1 means the
    // snapshot camera kept its picture.
    static int Reused() { return Renderer::stats().passesReused; }

    // Adds to what ui_ already holds, so a test that wants a single quad clears the list first. x
    // and z can be chosen to place the quad outside the view.
    void AddUIQuad(Color32 color, const Texture* texture, float x0 = 4, float x1 = 20, float z = 0) {
        UIVertex v[4] = {{{x0, 4, z}, {0, 0}, color},
                         {{x1, 4, z}, {1, 0}, color},
                         {{x1, 16, z}, {1, 1}, color},
                         {{x0, 16, z}, {0, 1}, color}};
        ui_.AddQuad(v, texture);
    }

    std::unique_ptr<RenderTexture> target_, twinTarget_;
    Camera* camera_ = nullptr;
    Camera* twin_ = nullptr;
    Light* light_ = nullptr;
    Node* box_ = nullptr;
    Material* lit_ = nullptr;
    Material* textured_ = nullptr;
    Texture checker_;
    std::unique_ptr<Mesh> quad_;
    UIDrawList ui_;
    std::vector<Color32> kept_, fresh_;
    std::vector<std::unique_ptr<Material>> materials_;
    // Initialised when the fixture is constructed, before SetUp installs its own hook, so this is
    // the hook to put back.
    Renderer::UIHook savedHook_ = Renderer::uiHook();
};

TEST_F(RenderKeptPass, EveryChangeDrawsAgainAndAnUnchangedFrameKeepsThePicture) {
    Texture other(1, 1);
    other.SetPixel(0, 0, Color32(0, 255, 0, 255));
    Light* sunLight = light_;
    Node* box = box_;
    Camera* camera = camera_;
    Node* intruder = Node::Create("Another camera");
    auto* another = intruder->AddComponent<Camera>();
    another->clearFlags = CameraClearFlags::SolidColor;
    another->backgroundColor = Color(1, 0, 1, 1);
    // Sees no layer, so it just fills the target with magenta. That wipes out the snapshot, which
    // must then be drawn again although its own scene is unchanged.
    another->cullingMask = 0;
    another->depth = 1; // after the snapshot camera: the texture ends with its picture
    another->targetTexture = target_.get();
    intruder->SetActive(false);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool shows = true; // the picture differs from the one before
    };
    // The cases build on each other and are not undone, so their order matters. Switching the box
    // on needs the case that switched it off, and the pixel change needs the one that put the
    // other texture on the material.
    const Case cases[] = {
        {"an object moved", [&] { box->transform->localPosition += Vector3(0.3f, 0.1f, 0); }},
        {"its tint changed", [&] { box->GetComponent<MeshRenderer>()->color = Color(0.2f, 1, 0.2f, 1); }},
        {"its material's colour changed", [&] { lit_->color = Color(0.2f, 0.3f, 1, 1); }},
        {"a material's texture changed", [&] { textured_->texture = &other; }},
        {"a texture's pixels changed and applied",
         [&] {
             other.SetPixel(0, 0, Color32(255, 0, 0, 255));
             other.Apply();
         }},
        {"a mesh's vertices changed",
         [&] {
             // v is a copy of the vertices, so the mesh changes only when SetVertices hands it
             // back.
             std::vector<Vector3> v = quad_->vertices();
             for (Vector3& p : v)
                 p *= 1.5f;
             quad_->SetVertices(v);
         }},
        {"an object switched off", [&] { box->SetActive(false); }},
        {"an object switched on", [&] { box->SetActive(true); }},
        {"an object added in its layer",
         [&] {
             MakeShape(PrimitiveType::Sphere, {100, 0.8f, -1}, Mat(Color(1, 1, 1, 1), false));
         }},
        {"the camera moved", [&] { camera->transform->localPosition += Vector3(0.25f, 0, 0); }},
        {"its orthographic size changed", [&] { camera->orthographicSize = 1.2f; }},
        {"the target resized", [&] { target_->SetSize(80, 40); }},
        {"the light changed", [&] { sunLight->intensity = 0.4f; }},
        {"its UI changed", [&] { AddUIQuad(Color32(255, 255, 255, 255), nullptr); }},
        {"another camera drew into its texture",
         [&] {
             // The step leaves the intruder's magenta in the target. It is switched off again so
             // that the next Frame ends with the snapshot camera's picture.
             intruder->SetActive(true);
             Step();
             intruder->SetActive(false);
         },
         false},
        {"another camera drew into it outside the frame", [&] { Renderer::RenderCamera(another); }, false},
    };
    // The first case needs an earlier frame to compare with. Later cases use the last Frame of the
    // case before.
    Frame();
    for (const Case& c : cases) {
        Frame();
        EXPECT_EQ(Reused(), 1) << c.what << ": nothing changed since the frame before";
        EXPECT_EQ(Difference(kept_, fresh_), "") << c.what << ": the kept picture is the one drawn";
        // Copied because the next Frame overwrites kept_.
        const std::vector<Color32> before = kept_;
        c.change();
        Frame();
        EXPECT_EQ(Reused(), 0) << c.what;
        if (c.shows) {
            EXPECT_NE(Difference(kept_, before), "") << c.what << ": the change shows";
        }
        EXPECT_EQ(Difference(kept_, fresh_), "") << c.what;
    }
}

TEST_F(RenderKeptPass, WhatCanChangeUnseenDrawsEveryFrame) {
    // No camera here draws into this texture, so merely showing it has to be enough to stop the
    // pass from being kept.
    RenderTexture elsewhere(8, 8, 0);
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    Node* sparks = Node::Create("Sparks");
    sparks->layer = kLayer;
    sparks->transform->localPosition = {100, 0, 0};
    auto* particles = sparks->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    // The single particle stays where it is and lives for 100 seconds, so the pass must be drawn
    // because of what it contains, not because something moved.
    particles->startSpeed = 0;
    particles->startLifetime = 100;
    sparks->SetActive(false);
    Node* blob = Node::Create("Blob");
    blob->layer = kLayer;
    // The view ends at y = 1.5, so the projector sits above it and points straight down into it.
    blob->transform->localPosition = {100, 2, 0};
    blob->transform->SetLocalEulerAngles({90, 0, 0});
    blob->AddComponent<Projector>();
    blob->SetActive(false);
    const Case cases[] = {
        {"a particle system in its layer",
         [&] {
             sparks->SetActive(true);
             particles->Emit(1);
         },
         [&] { sparks->SetActive(false); }},
        {"a projector in its layer", [&] { blob->SetActive(true); }, [&] { blob->SetActive(false); }},
        {"a material showing a render texture", [&] { textured_->texture = &elsewhere; },
         [&] { textured_->texture = &checker_; }},
        {"UI showing a render texture", [&] { AddUIQuad(Color32(255, 255, 255, 255), &elsewhere); },
         [&] { ui_.Clear(); }},
    };
    for (const Case& c : cases) {
        c.set();
        // The first frame would draw anyway because the scene has just changed. The second and
        // third show that drawing goes on with nothing new.
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            EXPECT_EQ(Reused(), 0) << c.what << ", frame " << frame;
        }
        c.undo();
        // Undoing the case is itself a change, so this frame draws and the next is the first that
        // can be kept.
        Frame();
        Frame();
        EXPECT_EQ(Reused(), 1) << c.what << " gone: kept again";
        EXPECT_EQ(Difference(kept_, fresh_), "") << c.what;
    }
}

// World-space labels elsewhere in the world share the lists drawn into the
// snapshot: a label beyond its view that changes draws nothing there and
// keeps the picture; one reaching into it makes it draw.
TEST_F(RenderKeptPass, UIBeyondItsViewChangesNothingThere) {
    struct Case {
        const char* what;
        float x0, x1, z;
        bool draws;
    };
    // The UI view covers x from 0 to 64 and z from -1 to 1. A quad from 70 to 90 lies outside and
    // one from 56 to 80 crosses the edge, while z = -5 is out of depth range.
    const Case cases[] = {
        {"beyond the right edge", 70, 90, 0, false},
        {"beyond the near plane", 4, 20, -5, false},
        {"across the right edge", 56, 80, 0, true},
        {"inside", 30, 40, 0, true},
    };
    for (const Case& c : cases) {
        ui_.Clear();
        AddUIQuad(Color32(255, 255, 255, 255), nullptr, c.x0, c.x1, c.z);
        // The first frame takes in the white quad, and the second shows that the picture is kept
        // before the colour changes.
        Frame();
        Frame();
        ASSERT_EQ(Reused(), 1) << c.what;
        ui_.Clear();
        // Same place, new colour: the list differs in each case, but the picture can change only
        // where the quad reaches into the view.
        AddUIQuad(Color32(0, 255, 255, 255), nullptr, c.x0, c.x1, c.z);
        Frame();
        EXPECT_EQ(Reused(), c.draws ? 0 : 1) << c.what;
        EXPECT_EQ(Difference(kept_, fresh_), "") << c.what;
    }
}

} // namespace
