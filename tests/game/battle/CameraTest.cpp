// Battle framing, snapshot cameras and the camera helpers.
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/scene/Node.h"
#include "game/battle/CameraGold.h"
#include "game/battle/CameraMovement.h"
#include "game/battle/CameraSystem.h"
#include "game/battle/FollowCamera.h"
#include "game/battle/ProjectionComponent.h"
#include "game/battle/ShootManager.h"
#include "game/core/EventManager.h"

#include <cmath>

class CameraTest : public EngineTest {
protected:
    // The tests never hand this camera to the code that needs it, so it has to stand in the scene
    // with its tag before that code runs.
    Camera* MainCamera(Vector3 pos, Vector3 euler) {
        Node* n = Node::Create("Main Camera");
        n->tag = "MainCamera";
        Camera* cam = n->AddComponent<Camera>();
        n->transform->SetPositionAndRotation(pos, Quaternion::Euler(euler));
        return cam;
    }
};

TEST_F(CameraTest, FramingPutsTheWatchedWidthAcrossTheScreenAtTheCentre) {
    // A width of 10 at aspect 2 is 5 high. Half of that over the tangent of half the 60 degree
    // field (0.5235988 rad) gives 2.5 / 0.57735 = 4.3301.
    EXPECT_NEAR(CameraSystem::FramingDistance(10.0f, 2.0f, 60.0f),
                10.0f / 2.0f / (2.0f * std::tan(0.5235988f)), 1e-5f);
    EXPECT_NEAR(CameraSystem::FramingDistance(10.0f, 2.0f, 60.0f), 4.3301f, 1e-4f);
    // Set before Init, because the distance depends on the screen's aspect.
    Screen::SetResolution(750, 1334);
    Camera* cam = MainCamera(Vector3(0, 50, 0), Vector3(35, 90, 0));
    Quaternion rotation = cam->transform->rotation();
    CameraSystem().Init(16.0f, Vector3(8, 0, 0));
    EXPECT_EQ(cam->transform->rotation(), rotation) << "rotation kept";
    // On this portrait screen a width of 16 needs a height of about 28.46, which puts the camera
    // about 24.65 away.
    float d = CameraSystem::FramingDistance(16.0f, 750.0f / 1334.0f, 60.0f);
    // The camera keeps its angle and backs away from the watched point along its own forward axis.
    Vector3 expected = Vector3(8, 0, 0) - cam->transform->forward() * d;
    EXPECT_NEAR(Vector3::Distance(cam->transform->position(), expected), 0.0f, 1e-4f);
    // The watched width spans the screen at the centre point.
    Vector3 right = cam->transform->right();
    // Half the watched width to either side of the centre should land on pixel columns 0 and 750.
    Vector3 left = cam->WorldToScreenPoint(Vector3(8, 0, 0) - right * 8.0f);
    Vector3 rightEdge = cam->WorldToScreenPoint(Vector3(8, 0, 0) + right * 8.0f);
    EXPECT_NEAR(left.x, 0.0f, 0.5f);
    EXPECT_NEAR(rightEdge.x, 750.0f, 0.5f);
}

// Each new snapshot camera takes the next index, and the index sets its place: 600 + 100 * index
// along x and y from the main camera. Two cameras made in a row therefore sit at 600 and 700.
TEST_F(CameraTest, SnapshotCamerasStandApartFromTheMainCameraAndEachOther) {
    Camera* main = MainCamera(Vector3(1, 2, 3), Vector3(0, 0, 0));
    ShootManager* shoot = ShootManager::Instance();
    CameraIndependent* first = shoot->GetCameraIndependent();
    CameraIndependent* second = shoot->GetCameraIndependent(512, 256);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(first->node->name, "CameraIndependent");
    Vector3 origin = main->transform->position();
    EXPECT_NEAR(Vector3::Distance(first->transform->position(), origin + Vector3(600, 600, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(second->transform->position(), origin + Vector3(700, 700, 0)), 0.0f, 1e-3f);
    ASSERT_NE(first->RenderTexture(), nullptr);
    // Without arguments the texture is 1080 square; the second camera shows that a requested size
    // is used instead.
    EXPECT_EQ(first->RenderTexture()->width(), 1080);
    EXPECT_EQ(first->RenderTexture()->height(), 1080);
    EXPECT_EQ(first->RenderTexture()->antiAliasing, 4);
    EXPECT_EQ(first->RenderTexture()->depth, 16);
    EXPECT_EQ(second->RenderTexture()->width(), 512);
    EXPECT_EQ(second->RenderTexture()->height(), 256);
    EXPECT_TRUE(first->Camera()->orthographic);
    EXPECT_FLOAT_EQ(first->Camera()->farClipPlane, 50.0f);
    EXPECT_EQ(first->Camera()->clearFlags, CameraClearFlags::SolidColor);
    first->SetOrthographicSize(2.2f);
    EXPECT_FLOAT_EQ(first->Camera()->orthographicSize, 2.2f);
}

// Recycling switches the node off and drops the texture but keeps the camera object. The next
// request returns that same object with a texture again.
TEST_F(CameraTest, RecycledSnapshotCamerasLoseTheirTextureAndAreReused) {
    MainCamera(Vector3::zero(), Vector3::zero());
    ShootManager* shoot = ShootManager::Instance();
    CameraIndependent* cell = shoot->GetCameraIndependent();
    shoot->Recycle(cell);
    EXPECT_EQ(cell->RenderTexture(), nullptr);
    EXPECT_FALSE(cell->node->activeSelf()) << "an idle camera draws nothing";
    {
        // The capture lives only in this block, so it counts just the error from the second
        // return.
        LogCapture log;
        shoot->Recycle(cell);
        EXPECT_EQ(log.Count(LogType::Error), 1u) << "given back twice";
    }
    CameraIndependent* again = shoot->GetCameraIndependent();
    EXPECT_EQ(again, cell);
    EXPECT_NE(again->RenderTexture(), nullptr);
    // Reuse takes no new index, so the count stays at the one camera created and positions do not
    // drift outwards with every snapshot.
    EXPECT_EQ(shoot->index, 1);
}

TEST_F(CameraTest, FollowCameraCopiesTheMainCameraEveryFrame) {
    Camera* main = MainCamera(Vector3(1, 2, 3), Vector3(10, 20, 0));
    main->orthographic = true;
    main->farClipPlane = 77.0f;
    Node* n = Node::Create("follow");
    // Kept inactive while it is assembled, so that the follower wakes with its own Camera already
    // beside it.
    n->SetActive(false);
    Camera* self = n->AddComponent<Camera>();
    n->AddComponent<FollowCamera>();
    n->SetActive(true);
    // Checked before any frame has run: the first copy is made on activation, while the changes
    // below need a step.
    EXPECT_TRUE(self->orthographic);
    EXPECT_FLOAT_EQ(self->farClipPlane, 77.0f);
    main->orthographicSize = 9.0f;
    main->fieldOfView = 45.0f;
    main->transform->SetPosition(Vector3(4, 5, 6));
    Step(1);
    EXPECT_FLOAT_EQ(self->orthographicSize, 9.0f);
    EXPECT_FLOAT_EQ(self->fieldOfView, 45.0f);
    EXPECT_EQ(self->transform->position(), Vector3(4, 5, 6));
    EXPECT_LT(Quaternion::Angle(self->transform->rotation(), main->transform->rotation()), 1e-3f);
}

TEST_F(CameraTest, CameraMovementOrbitsTheOriginAt75DegreesASecond) {
    Node* n = Node::Create("orbit");
    n->transform->SetPosition(Vector3(10, 3, 0));
    n->AddComponent<CameraMovement>();
    // 75 degrees a second for 1.2 s is 90 degrees, made of 72 frames of 1.25 degrees each.
    StepSeconds(1.2f, 1.0f / 60.0f); // 90 degrees
    Vector3 p = n->transform->position();
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 10.0f, 1e-3f);
    // A quarter turn takes the start at x = 10 onto the z axis. The 0.05 allowed is under 0.3
    // degrees at this radius, so even one frame too many or too few would fail.
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    // The absolute value leaves the direction of the orbit open; the yaw check below settles which
    // way the camera itself turned.
    EXPECT_NEAR(std::abs(p.z), 10.0f, 0.05f);
    EXPECT_NEAR(n->transform->eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(CameraTest, CameraGoldPlaysItsEffectOnShowGoldEffect) {
    Node* n = Node::Create("gold");
    Node* fxNode = Node::Create("fx", n->transform);
    ParticleSystem* fx = fxNode->AddComponent<ParticleSystem>();
    n->AddComponent<CameraGold>();
    // Stopped and cleared first, so that playing afterwards can only come from the event.
    fx->Stop(true, true);
    EventManager::Instance()->EmitEvent(EventEnum::ShowGoldEffect);
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(CameraTest, ProjectionRendersTheCastersIntoTheShadowTextureOfItsProjector) {
    Node* n = Node::Create("shadow");
    // The component must not start before its size and layer masks are filled in, so the node
    // stays inactive until then.
    n->SetActive(false);
    Projector* projector = n->AddComponent<Projector>();
    projector->nearClipPlane = 0.5f;
    projector->farClipPlane = 40.0f;
    auto* projection = n->AddComponent<ProjectionComponent>();
    projection->mRenderTexSize = 256;
    // Layer masks are bit sets: this one selects layer 8 alone, and the next one layer 5.
    projection->mLayerCaster = 1 << 8;
    projection->mLayerIgnoreReceiver = 1 << 5;
    n->SetActive(true);
    Step(1);
    RenderTexture* rt = projection->mShadowRT.get();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->name, "ShadowRT");
    EXPECT_EQ(rt->width(), 256);
    EXPECT_EQ(rt->depth, 0);
    EXPECT_TRUE(projector->orthographic);
    EXPECT_FLOAT_EQ(projector->orthographicSize, 23.0f);
    EXPECT_EQ(projector->ignoreLayers, 1 << 5);
    // The texture goes into a material of this projector's own. Writing it to the shared blob
    // material would show this shadow in every projector that uses it.
    EXPECT_EQ(projector->sharedMaterial()->GetTexture("_ShadowTex"), rt);
    EXPECT_NE(projector->sharedMaterial(), Projector::BlobMaterial()) << "the shared material is left alone";
    Camera* cam = projection->mShadowCam.get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->depth, -100.0f);
    EXPECT_EQ(cam->cullingMask, 1 << 8);
    EXPECT_EQ(cam->targetTexture.get(), rt);
    // Both clip planes are taken over from the projector, so the shadow camera covers the same
    // depth range.
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 40.0f);
    EXPECT_EQ(cam->backgroundColor, Color(0, 0, 0, 1));
    EXPECT_EQ(cam->replacementTag(), "RenderType");
}
