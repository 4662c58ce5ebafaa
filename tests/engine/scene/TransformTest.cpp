#include "support/EngineFixture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {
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
    Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(q == composed);
    ExpectNear(q.eulerAngles(), {30, 40, 50}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, LookRotationPointsForwardAlongDirection) {
    Vector3 dir = Vector3(1, 2, 3).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST_F(TransformTest, WorldValuesFollowParents) {
    Node* p = Node::Create("P");
    p->transform->localPosition = {10, 0, 0};
    p->transform->localRotation = Quaternion::Euler(0, 90, 0);
    p->transform->localScale = {2, 2, 2};
    Node* c = Node::Create("C", p->transform);
    c->transform->localPosition = {0, 0, 1};
    ExpectNear(c->transform->position(), {12, 0, 0});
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
    ExpectNear(b->transform->localPosition, {-4, 1, 1});
    b->transform->SetParent(nullptr, false);
    ExpectNear(b->transform->position(), {-4, 1, 1});
    b->transform->SetParent(a->transform, false);
    ExpectNear(b->transform->position(), {1, 1, 1});
    // A node cannot become its own descendant.
    a->transform->SetParent(b->transform);
    EXPECT_EQ(a->transform->parent(), nullptr);
}

TEST_F(TransformTest, FindAndSiblingOrder) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("a", root->transform);
    Node* b = Node::Create("b", a->transform);
    Node* c = Node::Create("c", b->transform);
    b->SetActive(false);
    EXPECT_EQ(root->Find("a/b/c"), c); // finds inactive nodes too
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(Node::FindInScene("c"), nullptr); // scene search wants active
    Node* s1 = Node::Create("s1", root->transform);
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
    EXPECT_EQ(c->disables, 1);
    n->transform->SetParent(nullptr);
    EXPECT_EQ(c->enables, 2);
}
