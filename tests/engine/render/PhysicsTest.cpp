// Ray casts against box and mesh colliders: hits, misses, distances, normals,
// layer masks and which colliders take part.
#include "engine/render/Physics.h"
#include "RenderPrinters.h"
#include "engine/platform/Screen.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

#include <memory>

namespace {

class PhysicsRaycast : public EngineTest {
protected:
    // With the default size the box reaches 0.5 to each side of its position; the distances
    // expected in these tests come from that.
    BoxCollider* Box(Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        Node* n = Node::Create("Box");
        n->layer = layer;
        n->transform->localPosition = position;
        auto* b = n->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    // The collider gets the caller's mesh by pointer, so the caller keeps ownership and must keep
    // the mesh alive while rays are cast.
    MeshCollider* MeshShape(Mesh* mesh, Vector3 position, bool convex) {
        Node* n = Node::Create("MeshShape");
        n->transform->localPosition = position;
        auto* c = n->AddComponent<MeshCollider>();
        c->sharedMesh = mesh;
        c->convex = convex;
        return c;
    }
};

TEST_F(PhysicsRaycast, HitsTheNearFaceOfABox) {
    BoxCollider* box = Box({0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // The box is centred at z = 5 and is 2 deep, so its near face lies at z = 4. The ray is off
    // centre to show that x and y carry over into the hit point.
    ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 0.25f, 0}, Vector3::forward()), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_EQ(hit.point, Vector3(0.5f, 0.25f, 4));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.transform, box->transform);
}

TEST_F(PhysicsRaycast, FollowsTheBoxTransformAndCentre) {
    BoxCollider* box = Box({0, 0, 0});
    // The centre is in the box's own space, so it moves with the transform. With a height of 1 the
    // box spans y from 0.5 to 1.5: the ray at y = 1 hits and the one at 0.4 passes below.
    box->center = {0, 1, 0};
    box->transform->SetLocalEulerAngles({0, 45, 0});
    box->transform->localScale = {2, 1, 2};
    RaycastHit hit;
    // Rotated 45 degrees and scaled by 2, the box's corner points along -x at distance sqrt(2).
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 1, 0}, Vector3::right()), hit));
    EXPECT_NEAR(hit.distance, 10.0f - Mathf::Sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({-10, 0.4f, 0}, Vector3::right()))) << "below the shifted centre's box";
}

TEST_F(PhysicsRaycast, MissesWhatIsNotInTheWay) {
    Box({0, 0, 5});
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
    };
    // The box fills z from 4.5 to 5.5. A reach of 4.0 ends before it, while the 4.6 tried after
    // the loop gets there. A ray that starts inside does not count as a hit, and neither does one
    // with no direction.
    for (const auto& [what, ray, maxDistance] :
         {Case{"beside", Ray({2, 0, 0}, Vector3::forward()), Mathf::Infinity},
          Case{"behind the origin", Ray({0, 0, 10}, Vector3::forward()), Mathf::Infinity},
          Case{"too short", Ray({0, 0, 0}, Vector3::forward()), 4.0f},
          Case{"starting inside", Ray({0, 0, 5}, Vector3::forward()), Mathf::Infinity},
          Case{"no direction", Ray({0, 0, 0}, Vector3::zero()), Mathf::Infinity}})
        EXPECT_FALSE(Physics::Raycast(ray, maxDistance)) << what;
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), 4.6f));
}

TEST_F(PhysicsRaycast, LayerMasksChooseWhichCollidersCount) {
    // The near faces lie at 2.5, 5.5 and 8.5, so the distance alone tells which box was hit. The
    // mask holds one bit per layer: 1 << 8 sees only the second box, and a mask of 0 sees none.
    Box({0, 0, 3}, Vector3::one(), 0);
    Box({0, 0, 6}, Vector3::one(), 8);
    Box({0, 0, 9}, Vector3::one(), 2); // "Ignore Raycast"
    struct Case {
        int mask;
        bool hits;
        float distance;
    };
    for (auto [mask, hits, distance] :
         {Case{Physics::DefaultRaycastLayers, true, 2.5f}, Case{1 << 8, true, 5.5f}, Case{1 << 2, true, 8.5f},
          Case{1 << 5, false, 0}, Case{0, false, 0}}) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit, Mathf::Infinity, mask), hits)
            << mask;
        // The distance means something only after a hit, so it is left alone where a miss is
        // expected.
        if (hits) {
            EXPECT_NEAR(hit.distance, distance, 1e-5f) << mask;
        }
    }
    // By default the "Ignore Raycast" layer is skipped: only two hits in all.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward())).size(), 2u);
}

TEST_F(PhysicsRaycast, TriggersDisabledAndInactiveCollidersAreSkipped) {
    // The three boxes to be skipped all stand in front of the solid one, so if any of them
    // counted, the ray would return it instead.
    BoxCollider* trigger = Box({0, 0, 2});
    trigger->isTrigger = true;
    BoxCollider* disabled = Box({0, 0, 4});
    disabled->SetEnabled(false);
    BoxCollider* inactive = Box({0, 0, 6});
    inactive->node->SetActive(false);
    BoxCollider* solid = Box({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
    EXPECT_EQ(hit.collider, solid);
    // With the solid box gone the ray meets nothing, which shows that the others are ignored
    // altogether and not just ranked behind it.
    Object::DestroyImmediate(solid->node);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward())));
}

TEST_F(PhysicsRaycast, RaycastAllListsHitsNearestFirst) {
    // Created in the order far, near, mid, so a list in creation order would fail. The single cast
    // below has to agree with the first entry.
    BoxCollider* far = Box({0, 0, 9});
    BoxCollider* near = Box({0, 0, 3});
    BoxCollider* mid = Box({0, 0, 6});
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward()));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, mid);
    EXPECT_EQ(hits[2].collider, far);
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), first));
    EXPECT_EQ(first.collider, near);
}

TEST_F(PhysicsRaycast, ConvexMeshColliderIsTheHullOfTheMesh) {
    MeshCollider* sphere = MeshShape(Mesh::Sphere(), {0, 0, 5}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
    // The sphere has radius 0.5, so its front is near 5 - 0.5 = 4.5. The tolerance is wide because
    // flat triangles only approximate the curve; a ray at x = 0.6 is outside it altogether.
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.02f);
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_FALSE(Physics::Raycast(Ray({0.6f, 0, 0}, Vector3::forward())));
    // The node's mesh filter supplies the mesh when the collider has none.
    Node* n = Node::Create("Cylinder");
    n->transform->localPosition = {5, 0, 0};
    // The cylinder is 2 units high, so its top is at y = 1 and a ray from y = 10 travels 9. No
    // sharedMesh is set on this collider.
    n->AddComponent<MeshFilter>()->primitive = PrimitiveType::Cylinder;
    n->AddComponent<MeshCollider>()->convex = true;
    ASSERT_TRUE(Physics::Raycast(Ray({5, 10, 0}, Vector3::down()), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::up());
}

TEST_F(PhysicsRaycast, ConvexFillsConcavitiesThatTheTrianglesLeaveOpen) {
    // A "V" of two slabs: open at the top. A ray down the middle passes
    // between them unless the collider is the convex hull.
    Mesh v("V");
    std::vector<Vector3> verts;
    std::vector<int> tris;
    // Appends a box with centre c and half extents h. The shared box mesh reaches 0.5 each way, so
    // scaling it by 2h makes it reach exactly h.
    auto addBox = [&](Vector3 c, Vector3 h) {
        Mesh* box = Mesh::Box();
        // Taken before the new vertices go in: the box's own indices start at 0 and have to be
        // shifted past those already in the list.
        int base = static_cast<int>(verts.size());
        for (Vector3 p : box->vertices())
            verts.push_back(c + Vector3::Scale(p, h * 2.0f));
        for (int i : box->triangles())
            tris.push_back(base + i);
    };
    // The uprights span y from 0 to 1 with a gap between x = -0.75 and 0.75, and the floor's top
    // is at y = 0. From y = 5 the ray reaches the floor after 5 units, or the hull's lid at y = 1
    // after 4.
    addBox({-1, 0.5f, 0}, {0.25f, 0.5f, 0.5f});
    addBox({1, 0.5f, 0}, {0.25f, 0.5f, 0.5f});
    addBox({0, -0.1f, 0}, {1.25f, 0.1f, 0.5f});
    v.SetVertices(verts);
    v.SetTriangles(tris);
    MeshCollider* concave = MeshShape(&v, {0, 0, 0}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down()), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f) << "falls to the floor slab";
    // Switches the same collider over, so the next cast must use the hull without the mesh being
    // set again.
    concave->convex = true;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down()), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f) << "stops at the hull's lid";
    // Triangle colliders are hit from the front only: from inside the floor slab, nothing.
    concave->convex = false;
    // The ray starts at y = -0.1, between the slab's faces, and would leave through the bottom one
    // from behind.
    EXPECT_FALSE(Physics::Raycast(Ray({0, -0.1f, 0}, Vector3::down())));
}

TEST_F(PhysicsRaycast, MeshChangesRebuildTheHull) {
    // Works on a clone because Mesh::Box() is shared, and changing its vertices would change it
    // for every other user.
    auto mesh = Mesh::Box()->Clone();
    MeshCollider* c = MeshShape(mesh.get(), {0, 0, 0}, true);
    // Asking for the planes here makes sure a hull of the small box exists before the mesh
    // changes, so the cast below can tell an outdated hull from a new one.
    EXPECT_EQ(c->hullPlanes().size(), 12u); // two triangles a face
    std::vector<Vector3> bigger;
    for (Vector3 p : mesh->vertices())
        bigger.push_back(p * 4.0f);
    // Four times the size puts the top at y = 2, so the ray from y = 10 travels 8. The old hull
    // would still give 9.5.
    mesh->SetVertices(bigger);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::down()), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // A flat mesh has no volume: a convex collider of it is empty.
    MeshCollider* flat = MeshShape(Mesh::Quad(), {0, 0, -20}, true);
    EXPECT_TRUE(flat->hullPlanes().empty());
}

TEST_F(PhysicsRaycast, ScreenPointRayPicksTheBoxUnderIt) {
    Screen::SetResolution(750, 1334);
    Node* cn = Node::Create("Camera");
    // At this position, tilted down by 45 degrees, the camera looks straight at the origin, with
    // one box 2 units to each side.
    cn->transform->localPosition = {0, 10, -10};
    cn->transform->SetLocalEulerAngles({45, 0, 0});
    auto* cam = cn->AddComponent<Camera>();
    BoxCollider* left = Box({-2, 0, 0});
    BoxCollider* right = Box({2, 0, 0});
    for (BoxCollider* target : {left, right}) {
        // Aims at the middle of the box's top face, half a unit above its centre. The point goes
        // to the screen and back out as a ray, so the hit must land on the chosen box at y = 0.5.
        Vector3 s = cam->WorldToScreenPoint(target->transform->position() + Vector3(0, 0.5f, 0));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(s), hit));
        EXPECT_EQ(hit.collider, target);
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    }
}

} // namespace
