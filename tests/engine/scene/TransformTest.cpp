/*
 * Checks rotations, parent and child arithmetic and the hierarchy calls with small numbers that
 * can be followed by hand, then checks the world values a transform keeps between asks. For those,
 * a helper multiplies the local matrices from the node up to the root and compares the product
 * with the transform's own answers. Each change is made after the values have been asked for once,
 * because a stale value can only show when there was one to keep.
 */
#include "support/EngineFixture.h"

#include "engine/assets/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {
// Compares each coordinate within eps, as rotations and matrices bring rounding that exact
// equality would trip over.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public EngineTest {};
} // namespace

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
    // Yaw 90 turns forward to the right (left-handed, y up).
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Pitch 90 turns forward down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the right-hand rotation acts first, so this reads from the end: 50 about z,
    // then 30 about x, then 40 about y.
    Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(q == composed);
    ExpectNear(q.eulerAngles(), {30, 40, 50}, 1e-3f);
    // Angles are read back in the range from 0 up to 360, so -10 returns as 350.
    ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, LookRotationPointsForwardAlongDirection) {
    Vector3 dir = Vector3(1, 2, 3).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());
    // Looking straight up is the awkward case: the direction lies along the usual up vector, which
    // then cannot settle the roll. Only the forward direction is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST_F(TransformTest, WorldValuesFollowParents) {
    Node* p = Node::Create("P");
    p->transform->localPosition = {10, 0, 0};
    p->transform->localRotation = Quaternion::Euler(0, 90, 0);
    p->transform->localScale = {2, 2, 2};
    Node* c = Node::Create("C", p->transform);
    c->transform->localPosition = {0, 0, 1};
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw of 90 turns it
    // to (2, 0, 0), and the parent's 10 makes 12.
    ExpectNear(c->transform->position(), {12, 0, 0});
    // Takes a world position, so the local one must be worked back through the parent's move, turn
    // and scale.
    c->transform->SetPosition({0, 5, 0});
    ExpectNear(c->transform->position(), {0, 5, 0});
    ExpectNear(c->transform->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal) {
    Node* a = Node::Create("A");
    a->transform->localPosition = {5, 0, 0};
    Node* b = Node::Create("B");
    b->transform->localPosition = {1, 1, 1};
    b->transform->SetParent(a->transform, true);
    ExpectNear(b->transform->position(), {1, 1, 1});
    // With true the world place is kept and the local one pays for it: (1, 1, 1) - (5, 0, 0) =
    // (-4, 1, 1).
    ExpectNear(b->transform->localPosition, {-4, 1, 1});
    b->transform->SetParent(nullptr, false);
    // With false the local (-4, 1, 1) is kept, and without a parent it is also the world position.
    ExpectNear(b->transform->position(), {-4, 1, 1});
    b->transform->SetParent(a->transform, false);
    ExpectNear(b->transform->position(), {1, 1, 1});
    // A node cannot become its own descendant.
    a->transform->SetParent(b->transform);
    // The request is ignored and the node stays a root; accepting it would close a loop that a
    // walk up the parents never leaves.
    EXPECT_EQ(a->transform->parent(), nullptr);
}

TEST_F(TransformTest, FindAndSiblingOrder) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("a", root->transform);
    Node* b = Node::Create("b", a->transform);
    Node* c = Node::Create("c", b->transform);
    // This also makes c inactive in the hierarchy, although its own flag stays on.
    b->SetActive(false);
    EXPECT_EQ(root->Find("a/b/c"), c); // finds inactive nodes too
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(Node::FindInScene("c"), nullptr); // scene search wants active
    Node* s1 = Node::Create("s1", root->transform);
    // Second child of the root, after "a" at index 0.
    EXPECT_EQ(s1->transform->GetSiblingIndex(), 1);
    s1->transform->SetAsFirstSibling();
    EXPECT_EQ(root->transform->GetChild(0), s1->transform);
}

TEST_F(TransformTest, ReparentingIntoInactiveParentDisables) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Node* off = Node::Create("Off");
    off->SetActive(false);
    Node* n = Node::Create("N");
    auto* c = n->AddComponent<Counter>();
    n->transform->SetParent(off->transform);
    // Moving under an inactive parent counts as being switched off, though the node's own flag
    // never changed.
    EXPECT_EQ(c->disables, 1);
    n->transform->SetParent(nullptr);
    // One enable from being added and one from leaving the inactive parent.
    EXPECT_EQ(c->enables, 2);
}

namespace {
// The world matrix worked out afresh from the root, without anything kept.
Matrix4x4 WorldFromScratch(const Transform* t) {
    // Serves as the reference, so it reads only local values and parent links and never asks the
    // transform for a world value.
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
    // Each parent's matrix goes on the left, so a point passes through the node's own matrix first
    // and the root's last.
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    return m;
}

// Checks the matrix and also the answers derived from it, since each of them could go stale. The
// trace puts the name of the case on a failure.
void ExpectWorldIsCurrent(const Transform* t, const char* what) {
    SCOPED_TRACE(what);
    const Matrix4x4 want = WorldFromScratch(t);
    const Matrix4x4 got = t->localToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << "matrix element " << i;
    ExpectNear(t->position(), want.MultiplyPoint3x4(Vector3::zero()));
    // The matrix carries the scale, so the vector has to be brought back to length 1 before
    // comparing.
    ExpectNear(t->forward(), want.MultiplyVector(Vector3::forward()).normalized());
    // The point goes out through the reference matrix and back through the transform's inverse, so
    // an outdated inverse gives something other than (1, 2, 3). The margin is wider because two
    // conversions add their rounding.
    ExpectNear(t->InverseTransformPoint(want.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3}, 1e-3f);
}
} // namespace

// World values are kept between asks: every way a local value or the
// hierarchy changes must show in the next answer, for the node and all below.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveAndOfTheNode) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and reach the tree only through
        // these four arguments.
        void (*change)(Transform* top, Transform* mid, Transform* leaf, Transform* other);
    };
    // The changes of parent pass false on purpose: keeping the local values makes the world values
    // move, while keeping the world ones would let a stale answer pass. Some cases write a whole
    // local value and one or two a single coordinate, as both must be noticed.
    const Case cases[] = {
        {"the grandparent moves", [](Transform* top, Transform*, Transform*, Transform*) { top->localPosition = {3, -2, 7}; }},
        {"one coordinate of the parent", [](Transform*, Transform* mid, Transform*, Transform*) { mid->localPosition.y += 4; }},
        {"the parent turns", [](Transform*, Transform* mid, Transform*, Transform*) { mid->localRotation = Quaternion::Euler(10, 70, -20); }},
        {"the grandparent scales", [](Transform* top, Transform*, Transform*, Transform*) { top->localScale = {2, 0.5f, 3}; }},
        {"the node itself moves", [](Transform*, Transform*, Transform* leaf, Transform*) { leaf->localPosition.z = -1; }},
        {"the node itself turns", [](Transform*, Transform*, Transform* leaf, Transform*) { leaf->Rotate({0, 45, 0}); }},
        {"the parent goes to another parent", [](Transform*, Transform* mid, Transform*, Transform* other) { mid->SetParent(other, false); }},
        {"the node goes to another parent", [](Transform*, Transform*, Transform* leaf, Transform* other) { leaf->SetParent(other, false); }},
        {"the parent becomes a root", [](Transform*, Transform* mid, Transform*, Transform*) { mid->SetParent(nullptr, false); }},
        {"a world move of the parent", [](Transform*, Transform* mid, Transform*, Transform*) { mid->SetPosition({-5, 1, 2}); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new tree, so one change cannot hide or cause the failure of
        // another.
        Engine::Reset();
        Node* top = Node::Create("Top");
        top->transform->localPosition = {1, 2, 3};
        top->transform->localRotation = Quaternion::Euler(0, 30, 0);
        Node* mid = Node::Create("Mid", top->transform);
        mid->transform->localPosition = {0, 1, 0};
        mid->transform->localScale = {2, 2, 2};
        Node* leaf = Node::Create("Leaf", mid->transform);
        leaf->transform->localPosition = {0, 0, 5};
        Node* other = Node::Create("Other");
        other->transform->localPosition = {-9, 4, 0};
        other->transform->localRotation = Quaternion::Euler(0, 0, 90);
        // Asked once, so the values are kept, then changed.
        ExpectWorldIsCurrent(leaf->transform, "before");
        ExpectWorldIsCurrent(mid->transform, "before");
        c.change(top->transform, mid->transform, leaf->transform, other->transform);
        // The leaf is asked first, so it must notice a change further up without the middle node
        // having been asked since.
        ExpectWorldIsCurrent(leaf->transform, c.what);
        ExpectWorldIsCurrent(mid->transform, c.what);
    }
}

TEST_F(TransformTest, ACopyOfAKeptTreeAnswersForItsOwnPlace) {
    Node* a = Node::Create("A");
    a->transform->localPosition = {10, 0, 0};
    Node* child = Node::Create("Child", a->transform);
    child->transform->localPosition = {0, 1, 0};
    // Asking here makes the child keep a world position before the copy is taken.
    ExpectNear(child->transform->position(), {10, 1, 0});
    Node* b = Node::Create("B");
    b->transform->localPosition = {-10, 0, 0};
    Node* copy = Instantiate(a, b->transform);
    Transform* copiedChild = copy->transform->GetChild(0);
    ExpectWorldIsCurrent(copiedChild, "the copy under another parent");
    // The copy keeps the local (10, 0, 0) under a parent at -10, so it stands at 0, and its child
    // at (0, 1, 0). A kept value copied along from the original would answer (10, 1, 0).
    ExpectNear(copiedChild->position(), {0, 1, 0});
    // Making and asking the copy must leave the original's answer alone.
    ExpectNear(child->transform->position(), {10, 1, 0});
}
