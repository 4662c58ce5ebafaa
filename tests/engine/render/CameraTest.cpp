// Camera maths: screen, viewport and world points, rays, viewports and the
// camera lists. Pure maths: no GPU.
#include "engine/render/Camera.h"
#include "RenderPrinters.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <memory>

namespace {

class CameraMaths : public EngineTest {
protected:
    // The pixel numbers in these tests rest on this size: the centre is (375, 667) and the width
    // is 750 / 1334 of the height.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(750, 1334);
    }
    // Builds a camera on a node of its own, which is why tests dispose of it through c->node.
    // Field of view, size and clip planes keep their defaults, so a test that depends on one sets
    // it itself.
    Camera* Make(Vector3 position, Vector3 euler, bool ortho = false, const char* tag = "Untagged") {
        Node* n = Node::Create("Camera");
        n->tag = tag;
        n->transform->localPosition = position;
        n->transform->SetLocalEulerAngles(euler);
        auto* c = n->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off, and `what` tells which case it was.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraMaths, WorldToScreenAndBackRoundTrips) {
    struct Case {
        bool ortho;
        Vector3 position, euler;
    };
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 10}, {0.25f, 3, -1}};
    for (auto [ortho, position, euler] :
         {Case{false, {0, 5, -10}, {30, 0, 0}}, Case{false, {3, 1, -2}, {10, -40, 5}},
          Case{true, {0, 10, 0}, {90, 0, 0}}, Case{true, {-2, 4, -6}, {25, 15, 0}}}) {
        Camera* c = Make(position, euler, ortho);
        for (Vector3 p : points) {
            // The z of the screen point is the depth in front of the camera. Without it a pixel
            // stands for a whole line of world points and the way back would have no single
            // answer.
            Vector3 s = c->WorldToScreenPoint(p);
            ExpectNear(c->ScreenToWorldPoint(s), p, 1e-3f, ortho ? "ortho" : "perspective");
        }
        Object::DestroyImmediate(c->node);
    }
}

TEST_F(CameraMaths, ScreenCentreIsStraightAheadAndZIsTheDistance) {
    Camera* c = Make({1, 2, 3}, {0, 90, 0}); // looks along +x
    // The camera stands at x = 1 and looks along +x, so a point at x = 8 is 7 units ahead and
    // lands on the centre pixel.
    Vector3 s = c->WorldToScreenPoint({8, 2, 3});
    ExpectNear(s, {375, 667, 7}, 1e-3f, "ahead");
    // Left-handed: looking along +x, world +z is to the camera's left.
    EXPECT_LT(c->WorldToScreenPoint({8, 2, 4}).x, 375.0f);
    // Screen y grows upwards, so a point higher in the world gets a larger y.
    EXPECT_GT(c->WorldToScreenPoint({8, 3, 3}).y, 667.0f);
}

TEST_F(CameraMaths, PerspectiveEdgesFollowTheFieldOfView) {
    Camera* c = Make({0, 0, 0}, {0, 0, 0});
    c->fieldOfView = 60.0f;
    float d = 10.0f;
    // The field of view is the full vertical angle, so half of 60 degrees is used: 10 * tan(30) is
    // about 5.77 up, and the aspect ratio makes that about 3.25 sideways.
    float halfH = d * Mathf::Tan(30.0f * Mathf::Deg2Rad);
    float halfW = halfH * 750.0f / 1334.0f;
    ExpectNear(c->WorldToScreenPoint({halfW, halfH, d}), {750, 1334, d}, 0.05f, "top right");
    ExpectNear(c->WorldToScreenPoint({-halfW, -halfH, d}), {0, 0, d}, 0.05f, "bottom left");
}

TEST_F(CameraMaths, OrthographicEdgesFollowTheSize) {
    Camera* c = Make({0, 0, -5}, {0, 0, 0}, true);
    // The size is half the visible height: 4 units up from the centre reach the top edge, and
    // about 2.25 units sideways reach the right one.
    c->orthographicSize = 4.0f;
    float halfW = 4.0f * 750.0f / 1334.0f;
    ExpectNear(c->WorldToScreenPoint({halfW, 4, 0}), {750, 1334, 5}, 0.05f, "top right");
    // Distance does not shrink things in an orthographic view.
    ExpectNear(c->WorldToScreenPoint({halfW, 4, 95}), {750, 1334, 100}, 0.05f, "far top right");
}

TEST_F(CameraMaths, RaysThroughScreenPointsPassThroughTheWorldPoint) {
    for (bool ortho : {false, true}) {
        Camera* c = Make({2, 6, -8}, {35, -20, 0}, ortho);
        Vector3 world{1, 0.5f, 2};
        Vector3 s = c->WorldToScreenPoint(world);
        Ray r = c->ScreenPointToRay(s);
        // Length along the ray of the point closest to `world`, which holds because the direction
        // has unit length. If the ray really passes through the point, GetPoint(t) gives it back.
        float t = Vector3::Dot(world - r.origin, r.direction);
        ExpectNear(r.GetPoint(t), world, 1e-3f, ortho ? "ortho" : "perspective");
        EXPECT_NEAR(r.direction.magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane.
        Vector3 forward = c->transform->forward();
        // Measured along the camera's forward axis, not along the ray: a slanted perspective ray
        // travels further than nearClipPlane to reach the same plane.
        EXPECT_NEAR(Vector3::Dot(r.origin - c->transform->position(), forward), c->nearClipPlane, 1e-4f);
        if (ortho) ExpectNear(r.direction, forward, 1e-5f, "ortho rays are parallel");
        Object::DestroyImmediate(c->node);
    }
}

TEST_F(CameraMaths, ViewportRectMapsIntoItsPartOfTheScreen) {
    Camera* c = Make({0, 0, 0}, {0, 0, 0});
    // In pixels this starts at 0.5 * 750 = 375 and 0.25 * 1334 = 333.5 and measures 375 by 667, so
    // its centre lies at (562.5, 667).
    c->rect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
    Rect px = c->pixelRect();
    EXPECT_EQ(px, Rect(375, 333.5f, 375, 667));
    EXPECT_NEAR(c->aspect(), 375.0f / 667.0f, 1e-6f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 5}), {562.5f, 667, 5}, 1e-3f, "centre of the rect");
    ExpectNear(c->ScreenToViewportPoint({375, 333.5f, 1}), {0, 0, 1}, 1e-5f, "rect corner is viewport 0");
    // A rect reaching past the target is clipped to it.
    c->rect = Rect(0.75f, -0.5f, 1, 1);
    // Across, the rect would run from 0.75 to 1.75 and is cut at 1, leaving 0.25 * 750 = 187.5.
    // Upwards it would run from -0.5 to 0.5 and is cut at 0, leaving 667.
    EXPECT_EQ(c->pixelRect(), Rect(562.5f, 0, 187.5f, 667));
}

TEST_F(CameraMaths, TargetTextureSizeReplacesTheScreen) {
    Camera* c = Make({0, 0, 0}, {0, 0, 0});
    // The camera is handed a bare pointer and the test keeps ownership. Size, aspect (512 / 256 =
    // 2) and centre then come from the texture instead of the screen.
    auto rt = std::make_unique<RenderTexture>(512, 256, 16);
    c->targetTexture = rt.get();
    EXPECT_EQ(c->pixelWidth(), 512);
    EXPECT_EQ(c->pixelHeight(), 256);
    EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 3}), {256, 128, 3}, 1e-3f, "centre");
}

TEST_F(CameraMaths, GpuMatricesAgreeWithThePointMaths) {
    for (bool ortho : {false, true}) {
        Camera* c = Make({1, 3, -7}, {20, 30, 0}, ortho);
        // The matrix on the right applies first: world to camera, then camera to clip space.
        Matrix4x4 vp = c->projectionMatrix() * c->worldToCameraMatrix();
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(2, 1, 3), Vector3(-1, 4, 1)}) {
            Vector3 ndc = vp.MultiplyPoint(p);
            Vector3 v = c->WorldToViewportPoint(p);
            // Normalised device coordinates run from -1 to 1 and viewport points from 0 to 1, so
            // halving and adding 0.5 takes one to the other.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
            EXPECT_GT(ndc.z, -1.0f); // between the clip planes
            EXPECT_LT(ndc.z, 1.0f);
        }
        Object::DestroyImmediate(c->node);
    }
}

TEST_F(CameraMaths, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // An enabled camera without the tag, there to show that it is passed over: main stays null
    // later although this one is still usable.
    Camera* other = Make({0, 0, 0}, {0, 0, 0});
    Camera* main = Make({0, 0, 0}, {0, 0, 0}, false, "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->SetEnabled(true);
    // The component is enabled again but its node is not active, and that alone is enough to rule
    // the camera out.
    main->node->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST_F(CameraMaths, AllCamerasAreSortedByDepthKeepingEnableOrder) {
    Camera* a = Make({0, 0, 0}, {0, 0, 0});
    Camera* b = Make({0, 0, 0}, {0, 0, 0});
    Camera* c = Make({0, 0, 0}, {0, 0, 0});
    Camera* d = Make({0, 0, 0}, {0, 0, 0});
    a->depth = 1;
    b->depth = -100;
    c->depth = 1;
    d->depth = 0;
    // Lowest depth first: b at -100, then d at 0. a and c tie at 1 and keep the order in which
    // they were enabled.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, d, a, c}));
    d->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    EXPECT_EQ(Camera::allCamerasCount(), 3);
}

} // namespace
