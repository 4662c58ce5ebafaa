// Slicing meshes: the parts a plane makes, the swipe that chooses the plane,
// and the cuts that must leave an object as it was.
#include "support/EngineFixture.h"

#include "engine/assets/SceneAssets.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/battle/CutMode.h"

#include <cmath>
#include <map>

namespace {
// Every world-space vertex of a node's mesh.
std::vector<Vector3> WorldVertices(Node* n) {
    std::vector<Vector3> out;
    Mesh* mesh = n->GetComponent<MeshFilter>()->sharedMesh();
    for (Vector3 v : mesh->vertices())
        out.push_back(n->transform->TransformPoint(v));
    return out;
}

// The enclosed world volume.
double Volume(Node* n) {
    Mesh* mesh = n->GetComponent<MeshFilter>()->sharedMesh();
    // World positions are used so that scale counts: a unit box scaled by 2 has volume 8.
    std::vector<Vector3> v = WorldVertices(n);
    const auto& t = mesh->triangles();
    double sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // Six times the signed volume of the tetrahedron between this triangle and the world
        // origin. Over a closed surface the parts outside the solid cancel, so the object's
        // position does not matter. A part wound inside out would come out negative and spoil the
        // sums in the tests.
        sum += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return sum / 6.0; // Cross(b - a, c - a) points out of the surface
}

// True when every edge, with vertices at one place taken as one, is used by
// exactly one triangle in each direction: a closed, consistently wound surface.
bool Closed(Node* n) {
    Mesh* mesh = n->GetComponent<MeshFilter>()->sharedMesh();
    std::vector<Vector3> v = WorldVertices(n);
    std::vector<Vector3> places;
    std::vector<int> id(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        size_t k = 0;
        // Meshes repeat a vertex wherever faces meet with different normals, so edges can only be
        // matched by place. The search is quadratic, which suits the small meshes used here.
        while (k < places.size() && Vector3::Distance(places[k], v[i]) > 1e-4f)
            ++k;
        if (k == places.size()) places.push_back(v[i]);
        id[i] = static_cast<int>(k);
    }
    std::map<std::pair<int, int>, int> edges;
    const auto& t = mesh->triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            int a = id[t[i + k]], b = id[t[i + (k + 1) % 3]];
            // An edge whose two ends merged into one place has no direction and is skipped, so
            // sliver triangles at a cut do not count as holes.
            if (a != b) ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        // An edge with no partner running the other way lies on an open rim, or between triangles
        // wound differently.
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) return false;
    }
    // A mesh without any real edge encloses nothing and does not count as closed.
    return !edges.empty();
}

// Builds an object that a swipe can cut: the tag marks it as a target and the convex collider
// gives it a shape to hit. With the default scale its volume is 1.
Node* Crate(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
    Node* n = Node::Create(name);
    n->tag = "cutObj";
    n->transform->SetPosition(position);
    n->transform->SetEulerAngles(euler);
    n->transform->localScale = scale;
    n->AddComponent<MeshFilter>()->primitive = PrimitiveType::Box;
    n->AddComponent<MeshRenderer>()->color = Color(0.8f, 0.6f, 0.3f);
    n->AddComponent<MeshCollider>()->convex = true;
    return n;
}

class CutModeTest : public EngineTest {};
} // namespace

TEST_F(CutModeTest, APlaneThroughTheMiddleGivesTwoClosedPartsOnTheirSides) {
    struct Case {
        const char* label;
        Vector3 euler, scale;
        Vector3 normal;
    };
    for (const Case& c : {Case{"a cube", {}, Vector3::one(), Vector3::up()},
                          Case{"a turned, stretched crate", {20, 35, 10}, {2, 1, 3}, Vector3::up()},
                          Case{"a slanted plane", {}, Vector3::one(), Vector3(1, 2, 0.5f).normalized()}}) {
        // Starts each case from an empty scene, so newObj0 can only be the part cut in this case.
        // Nodes from the previous case must not be used after this.
        Engine::Reset();
        Node* crate = Crate("Crate", Vector3::zero(), c.euler, c.scale);
        auto* cut = crate->AddComponent<CutMode>();
        // Taken before the cut, which gives the crate a smaller mesh. The stretched crate measures
        // 2 * 1 * 3 = 6.
        const double whole = Volume(crate);
        Mesh* before = crate->GetComponent<MeshFilter>()->sharedMesh();
        cut->Cut(Plane(c.normal, 0.0f));

        Node* part = Node::FindInScene("newObj0");
        ASSERT_NE(part, nullptr) << c.label;
        EXPECT_EQ(part, cut->lastCutPart()) << c.label;
        EXPECT_EQ(part->tag, "cutObj") << c.label;
        EXPECT_NE(part->GetComponent<MeshCollider>(), nullptr) << c.label;
        EXPECT_TRUE(part->GetComponent<MeshCollider>()->convex) << c.label;
        EXPECT_EQ(part->GetComponent<MeshRenderer>()->color, crate->GetComponent<MeshRenderer>()->color);
        Mesh* left = crate->GetComponent<MeshFilter>()->sharedMesh();
        // The cut builds a new mesh instead of editing the old one in place.
        EXPECT_NE(left, before) << c.label;
        EXPECT_EQ(left->name, "leftMesh");
        EXPECT_EQ(part->GetComponent<MeshFilter>()->sharedMesh()->name, "rightMesh");

        EXPECT_TRUE(Closed(crate)) << c.label;
        EXPECT_TRUE(Closed(part)) << c.label;
        EXPECT_NEAR(Volume(crate) + Volume(part), whole, 1e-4 * whole) << c.label;
        // The volume sum alone would also hold if one part were empty, so each must have at least
        // a twentieth of the whole.
        EXPECT_GT(Volume(crate), 0.05 * whole) << c.label;
        EXPECT_GT(Volume(part), 0.05 * whole) << c.label;
        // The original object keeps the side the normal points to and the new part gets the other.
        // The small tolerance admits the vertices lying on the cut itself.
        for (Vector3 v : WorldVertices(crate))
            EXPECT_GE(Vector3::Dot(v, c.normal), -1e-4f) << c.label;
        for (Vector3 v : WorldVertices(part))
            EXPECT_LE(Vector3::Dot(v, c.normal), 1e-4f) << c.label;
    }
    Engine::Reset();
    Node* cube = Crate("Cube", Vector3::zero());
    cube->AddComponent<CutMode>()->test(); // the plane y = 0
    EXPECT_NEAR(Volume(cube), 0.5, 1e-5);
    EXPECT_NEAR(Volume(Node::FindInScene("newObj0")), 0.5, 1e-5);
}

TEST_F(CutModeTest, CutsThatCrossNoTriangleLeaveTheObjectWhole) {
    struct Case {
        const char* label;
        PrimitiveType shape;
        Vector3 position;
    };
    // The cut is at y = 0. The first box spans 4.5 to 5.5, the second 0 to 1 with its bottom face
    // exactly in the plane, and the flat mesh lies in it entirely.
    for (const Case& c : {Case{"a plane missing the mesh", PrimitiveType::Box, {0, 5, 0}},
                          Case{"a face lying in the plane", PrimitiveType::Box, {0, 0.5f, 0}},
                          Case{"a flat mesh in the plane", PrimitiveType::Plane, {0, 0, 0}}}) {
        Engine::Reset();
        Node* n = Crate("Thing", c.position);
        // Replaces the box before the mesh is first read, so the mesh remembered below is the one
        // under test.
        n->GetComponent<MeshFilter>()->primitive = c.shape;
        auto* cut = n->AddComponent<CutMode>();
        Mesh* before = n->GetComponent<MeshFilter>()->sharedMesh();
        cut->test();
        EXPECT_EQ(n->GetComponent<MeshFilter>()->sharedMesh(), before) << c.label;
        EXPECT_EQ(Node::FindInScene("newObj0"), nullptr) << c.label;
        // This counter numbers the parts made, so a cut that yields nothing must not use up a
        // name.
        EXPECT_EQ(cut->newObjNum, 0) << c.label;
        EXPECT_TRUE(before->IsValid()) << c.label;
    }
}

namespace {
// A camera at z = -6 looking along +z at a crate at the origin, on a 750 x 1334 screen.
class SwipeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetHostSize(750, 1334);
        Node* cam = Node::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform->SetPosition({0, 0, -6});
        cam->AddComponent<Camera>();
        crate = Crate("Crate", Vector3::zero(), {}, {2, 2, 2});
        cutter = Node::Create("Cutter")->AddComponent<CutMode>();
        // One frame before any input, so the first swipe meets a scene that is already running.
        Step();
    }
    // Press, halfway point and end come in three successive frames. The last move and the release
    // share a frame, so the cutter must take in the final position before it ends the swipe.
    void Swipe(Vector2 from, Vector2 to) {
        InputInjector::MouseDown(from);
        Step();
        InputInjector::MouseMove((from + to) * 0.5f);
        Step();
        InputInjector::MouseMove(to);
        InputInjector::MouseUp(to);
        Step();
    }
    // Half of 750 by 1334, where the camera sees the world origin and so the middle of the crate.
    Vector2 Centre() const { return {375, 667}; }
    Node* crate = nullptr;
    CutMode* cutter = nullptr;
};
} // namespace

TEST_F(SwipeTest, AnUpwardSwipeCutsAlongUpAndARightwardOneAlongTheCamerasRight) {
    Swipe(Centre() - Vector2(0, 200), Centre() + Vector2(0, 200));
    Node* first = Node::FindInScene("newObj0");
    ASSERT_NE(first, nullptr);
    // The cutting plane contains both the swipe direction and _dir, so its normal is at right
    // angles to each. With the camera looking along z, an upward swipe leaves only the x axis, in
    // either sign.
    EXPECT_NEAR(Vector3::Dot(cutter->_planeNormal, Vector3::up()), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(cutter->_planeNormal, cutter->_dir), 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(cutter->_planeNormal.x), 1.0f, 1e-4f);
    // The crate is 2 on each side, so the pieces must add up to 8.
    EXPECT_NEAR(Volume(crate) + Volume(first), 8.0, 1e-3);

    // The part can be cut again: a swipe to the right across it.
    Vector3 onScreen = Camera::main()->WorldToScreenPoint(first->GetComponent<MeshRenderer>()->bounds().center);
    Vector2 at(onScreen.x, onScreen.y);
    // Aimed at the middle of the part's bounds, since the part now fills only one side of the
    // crate's old place.
    Swipe(at - Vector2(150, 0), at + Vector2(150, 0));
    Node* second = Node::FindInScene("newObj1");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(Vector3::Dot(cutter->_planeNormal, Vector3::right()), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(cutter->_planeNormal, cutter->_dir), 0.0f, 1e-5f);
    EXPECT_TRUE(Closed(first));
    EXPECT_TRUE(Closed(second));
    EXPECT_NEAR(Volume(crate) + Volume(first) + Volume(second), 8.0, 1e-3);
}

TEST_F(SwipeTest, ASwipeThatMissesOrHitsAnUntaggedObjectChangesNothing) {
    Mesh* before = crate->GetComponent<MeshFilter>()->sharedMesh();
    // Runs close to the left edge of the screen, so no target mesh is picked up.
    Swipe({20, 100}, {20, 400}); // beside the crate
    EXPECT_EQ(cutter->_mesh.get(), nullptr);
    crate->tag = "Untagged";
    // The same swipe cuts the crate in the test above; only the tag differs here, so the tag alone
    // decides.
    Swipe(Centre() - Vector2(0, 200), Centre() + Vector2(0, 200));
    EXPECT_EQ(crate->GetComponent<MeshFilter>()->sharedMesh(), before);
    EXPECT_EQ(Node::FindInScene("newObj0"), nullptr);
    EXPECT_EQ(cutter->newObjNum, 0);
}

// Uses the plain fixture because the built scene brings its own camera, cutter and objects; the
// hand-made crate of the swipe fixture would get in the way.
TEST_F(CutModeTest, TheSlicingSceneCutsWhatASwipeCrosses) {
    Screen::SetHostSize(750, 1334);
    ASSERT_TRUE(SceneAssets::Build("Slicing"));
    Step();
    Node* melon = Node::FindInScene("Melon");
    ASSERT_NE(melon, nullptr);
    // The tolerance below is relative to this volume, since the melon's size comes from the scene.
    const double whole = Volume(melon);
    Vector3 at = Camera::main()->WorldToScreenPoint(melon->transform->position());
    InputInjector::MouseDown({at.x, at.y - 150});
    Step();
    // There is no halfway point this time: the whole swipe and its release arrive in a single
    // frame after the press.
    InputInjector::MouseMove({at.x, at.y + 150});
    InputInjector::MouseUp({at.x, at.y + 150});
    Step();
    Node* half = Node::FindInScene("newObj0");
    ASSERT_NE(half, nullptr);
    EXPECT_NEAR(Volume(melon) + Volume(half), whole, 1e-3 * whole);
    EXPECT_TRUE(Closed(melon));
    EXPECT_TRUE(Closed(half));
}
