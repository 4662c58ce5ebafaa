/*
 * Copies node trees and single components with Instantiate and checks where the references in the
 * copy lead. A reference to something inside the copied tree must move to its counterpart in the
 * copy, while one to an outside node or a shared asset must stay as it was. Originals are either
 * templates from Resources, which are asleep, or live nodes built in the test; the copies go live
 * in the active scene. Warnings and errors are counted through a LogCapture set up before the call
 * under test.
 */
#include "AssetTestFixture.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace {
// Has to stay without a REGISTER_COMPONENT line, since the skipping test needs a type that the
// registry does not know.
class TestUnregisteredProbe : public Component {};
} // namespace

class InstantiateTest : public AssetTest {};

TEST_F(InstantiateTest, TemplateCopyRefersToItsOwnNodes) {
    Node* original = Resources::Load<Node>("Prefabs/TestMonster");
    ASSERT_NE(original, nullptr);
    Node* parent = Node::Create("Parent");
    parent->transform->localPosition = {10, 0, 0};

    // The parent sits at x = 10 to tell the two placements apart: by default the copy keeps its
    // local position (1, 2, 3), whereas keeping the world position would give (-9, 2, 3).
    Node* copy = Instantiate(original, parent->transform);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isLive());
    EXPECT_EQ(copy->transform->parent(), parent->transform);
    EXPECT_EQ(copy->name, "TestMonster");
    EXPECT_EQ(copy->layer, LayerMask::NameToLayer("UI"));
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_EQ(copy->transform->localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform->localRotation, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copy->transform->localScale, Vector3(2, 2, 2));

    Node* body = copy->Find("Body");
    Node* hit = copy->Find("Body/Hit");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->activeSelf());
    EXPECT_EQ(hit->GetComponent<TestHealth>()->hp, 7);

    auto* m = copy->GetComponent<TestMonster>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->body.get(), body);
    EXPECT_EQ(m->health.get(), hit->GetComponent<TestHealth>());
    EXPECT_EQ(m->self.get(), copy);
    // The null entry keeps its slot, so indices into the list mean the same in the copy as in the
    // template.
    EXPECT_EQ(m->points, (std::vector<Ref<Node>>{body, hit, nullptr}));
    // Assets are shared, not copied.
    EXPECT_EQ(m->table.get(), Resources::Load<TestTable>("Config/TestTable"));
    // The template is untouched and still asleep.
    auto* tm = original->GetComponent<TestMonster>();
    // Copying must not redirect the template's own references, or the second copy below would
    // point into the first.
    EXPECT_EQ(tm->body.get(), original->Find("Body"));
    EXPECT_FALSE(tm->awake());

    // Without a parent the copy becomes a root of the active scene. The first copy hangs below
    // parent and the template is no root either, so the scene ends with two.
    Node* second = Instantiate(original);
    EXPECT_NE(second, copy);
    EXPECT_EQ(second->GetComponent<TestMonster>()->body.get(), second->Find("Body"));
    EXPECT_EQ(Scene::Active()->roots().size(), 2u); // parent and the second copy
}

TEST_F(InstantiateTest, AwakeSeesTheCopiedFields) {
    Node* copy = Instantiate(Resources::Load<Node>("Prefabs/TestMonster"));
    auto* m = copy->GetComponent<TestMonster>();
    EXPECT_EQ(m->awakeCount, 1);
    // speedAtAwake starts at -1 and speed at 0, so 2.5 can be seen here only if the fields were
    // filled before Awake ran.
    EXPECT_FLOAT_EQ(m->speedAtAwake, 2.5f);
    EXPECT_EQ(m->bodyAtAwake, copy->Find("Body"));
    // The inactive child's component waits until its node is first active.
    auto* health = copy->Find("Body/Hit")->GetComponent<TestHealth>();
    EXPECT_FALSE(health->awake());
    // Activating the node wakes its component within the call, with no frame or update in between.
    copy->Find("Body/Hit")->SetActive(true);
    EXPECT_TRUE(health->awake());
}

TEST_F(InstantiateTest, LiveCopyKeepsOutsideReferences) {
    Node* outside = Node::Create("Outside");
    auto* outsideHealth = outside->AddComponent<TestHealth>();
    Node* original = Node::Create("Original");
    Node* body = Node::Create("Body", original->transform);
    auto* m = original->AddComponent<TestMonster>();
    m->speed = 4;
    m->body = body;            // inside
    m->health = outsideHealth; // outside
    m->self = outside;         // outside
    // One list mixes a child, the root itself and an outside node, so the choice between remapping
    // and keeping is made for single elements, not for the field as a whole.
    m->points = {body, original, outside};
    m->SetEnabled(false);
    original->tag = "Player";
    original->layer = 5;

    LogCapture log;
    Node* copy = Instantiate(original);
    // A reference that leads out of the copied tree is normal and must not be reported.
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    auto* cm = copy->GetComponent<TestMonster>();
    ASSERT_NE(cm, nullptr);
    EXPECT_NE(cm, m);
    EXPECT_FLOAT_EQ(cm->speed, 4);
    EXPECT_EQ(cm->body.get(), copy->Find("Body"));
    EXPECT_EQ(cm->health.get(), outsideHealth);
    EXPECT_EQ(cm->self.get(), outside);
    EXPECT_EQ(cm->points, (std::vector<Ref<Node>>{copy->Find("Body"), copy, outside}));
    EXPECT_FALSE(cm->enabled());
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_EQ(copy->layer, 5);
    // Only registered fields are copied: Awake's own bookkeeping starts fresh.
    EXPECT_EQ(cm->awakeCount, 1);
    // The original woke when it was added to a live node, and being copied does not wake it again.
    // The copy also reads 1, where a copied count would have gone on to 2. It woke although it is
    // disabled.
    EXPECT_EQ(m->awakeCount, 1);
}

TEST_F(InstantiateTest, TransformSubtypeIsCopiedWithItsFields) {
    Node* original = Node::Create("Panel");
    auto* rect = original->AddComponent<TestRectTransform>();
    rect->localPosition = {1, 2, 0};
    rect->sizeDelta = {100, 50};
    // The field is declared as Ref<Transform> but points to the subtype, and to the very component
    // that holds it, so the copy must map it to its own rect transform.
    rect->anchorTarget = rect;
    auto* health = original->AddComponent<TestHealth>();
    health->hp = 2;
    Node* copy = Instantiate(original);
    auto* copiedRect = dynamic_cast<TestRectTransform*>(copy->transform);
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_EQ(copiedRect->localPosition, Vector3(1, 2, 0));
    EXPECT_EQ(copiedRect->sizeDelta, Vector2(100, 50));
    EXPECT_EQ(copiedRect->anchorTarget.get(), copiedRect);
    // The two are the rect transform and TestHealth; a plain Transform left beside the subtype
    // would make three.
    EXPECT_EQ(copy->components().size(), 2u);
    EXPECT_EQ(copy->GetComponent<TestHealth>()->transform, copiedRect);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreSkippedWithAWarning) {
    Node* original = Node::Create("Original");
    Node* child = Node::Create("Child", original->transform);
    child->AddComponent<TestUnregisteredProbe>();
    child->AddComponent<TestHealth>()->hp = 3;
    LogCapture log;
    Node* copy = Instantiate(original);
    ASSERT_EQ(log.Count(LogType::Warning), 1u);
    // The path in the warning starts with the original's root, unlike the path given to Find,
    // which is relative to the node it is called on and so is just "Child".
    EXPECT_TRUE(log.Contains("node 'Original/Child': component"));
    EXPECT_TRUE(log.Contains("TestUnregisteredProbe is not registered"));
    Node* copiedChild = copy->Find("Child");
    EXPECT_EQ(copiedChild->GetComponent<TestUnregisteredProbe>(), nullptr);
    // Skipping one component must not cost the node its other components.
    EXPECT_EQ(copiedChild->GetComponent<TestHealth>()->hp, 3);
}

TEST_F(InstantiateTest, ComponentFormReturnsTheCopysComponent) {
    auto* tm = Resources::Load<TestMonster>("Prefabs/TestMonster");
    Node* parent = Node::Create("Parent");
    // The node that holds the component is copied with its children, and the result is the
    // matching component on the new node.
    TestMonster* copy = Instantiate(tm, parent->transform);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tm);
    EXPECT_EQ(copy->node->transform->parent(), parent->transform);
    EXPECT_EQ(copy->body.get(), copy->node->Find("Body"));
    // A component below the root: the copy's own.
    auto* th = tm->node->Find("Body/Hit")->GetComponent<TestHealth>();
    TestHealth* hc = Instantiate(th);
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->node->name, "Hit");
    // Live does not mean active: Hit is inactive in the template, yet its copy counts as live.
    EXPECT_TRUE(hc->node->isLive());
}

TEST_F(InstantiateTest, WorldPositionStaysKeepsTheOriginalsWorldPlacement) {
    Node* a = Node::Create("A");
    a->transform->localPosition = {10, 0, 0};
    a->transform->localScale = {2, 2, 2};
    Node* original = Node::Create("Original", a->transform);
    original->transform->localPosition = {1, 0, 0};
    Node* b = Node::Create("B");
    b->transform->localPosition = {0, 5, 0};

    // The original's world x is 10 + 2 * 1 = 12 and its world scale 2. Keeping that below b, which
    // stands at (0, 5, 0), takes a local position of (12, -5, 0). Without the flag the local (1,
    // 0, 0) is kept, which puts the copy at (1, 5, 0).
    Node* kept = Instantiate(original, b->transform, true);
    EXPECT_EQ(kept->transform->position(), Vector3(12, 0, 0));
    EXPECT_EQ(kept->transform->lossyScale(), Vector3(2, 2, 2));
    Node* local = Instantiate(original, b->transform, false);
    EXPECT_EQ(local->transform->localPosition, Vector3(1, 0, 0));
    EXPECT_EQ(local->transform->position(), Vector3(1, 5, 0));
}

TEST_F(InstantiateTest, NullOriginalIsAnError) {
    LogCapture log;
    // The casts select the node form and the component form; both return null and together they
    // log two errors.
    EXPECT_EQ(Instantiate(static_cast<const Node*>(nullptr)), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const TestHealth*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}
