/*
 * Exercises a pool that copies a template node, hands the copies out and takes them back. The
 * fixture makes a fresh template for each test and MakePool builds a pool on it through Init; idle
 * copies wait in PoolList, while those handed out are listed in GetList. The pool fills itself on
 * the first frame, so a test calls Step() before it relies on ready copies, and asks earlier when
 * it wants one made on demand. A probe component records what state a copy is in when the pool
 * notifies it.
 */
#include "support/EngineFixture.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/pool/BasePool.h"
#include "game/pool/BasePoolComponent.h"
#include "game/pool/IPool.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Records what the pooled node looked like when the pool told it something.
class PoolProbe : public Component, public IPool {
public:
    // The state is copied during the call because the pool goes on changing the node afterwards: a
    // recycled copy is recorded as active although it ends up hidden.
    struct Seen {
        std::string what;
        bool active;
        Node* parent;
    };
    // One list for all probes, so calls to different copies stay in order. Being static it
    // outlives a test, which is why SetUp has to clear it.
    static inline std::vector<Seen> seen;
    void ReuseNode() override { seen.push_back({"reuse", node->activeSelf(), node->parentNode()}); }
    void RecycleNode() override { seen.push_back({"recycle", node->activeSelf(), node->parentNode()}); }
};
} // namespace
REGISTER_COMPONENT(PoolProbe);

namespace {
class BasePoolComponentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PoolProbe::seen.clear();
        tpl = Node::CreateDetached("Coin");
    }
    // parent is where GetNode() without an argument puts a copy. count is the number of copies
    // made on the first frame; with 0 the first request has to create its own.
    BasePoolComponent* MakePool(int count, Transform* parent = nullptr) {
        return BasePoolComponent::Init(tpl.get(), parent, nullptr, count);
    }
    // Init gets only the raw pointer, so this member keeps the template alive while the test body
    // runs.
    std::unique_ptr<Node> tpl;
};
} // namespace

TEST_F(BasePoolComponentTest, InitNamesThePoolAndPutsItUnderOtherPool) {
    BasePoolComponent* pool = MakePool(3);
    EXPECT_EQ(pool->node->name, "BasePool_Coin");
    Node* other = pool->node->parentNode();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name, "OtherPool");
    EXPECT_EQ(other->scene(), Scene::Persistent());
    EXPECT_EQ(MakePool(1)->node->parentNode(), other) << "one OtherPool for every pool";
    EXPECT_TRUE(pool->PoolList.empty()) << "copies are made on the first frame";
    Step();
    EXPECT_EQ(pool->PoolList.size(), 3u);
    for (const Ref<Node>& n : pool->PoolList) {
        EXPECT_FALSE(n->activeSelf());
        EXPECT_EQ(n->parentNode(), pool->node);
    }
}

TEST_F(BasePoolComponentTest, HidesATemplateThatIsASceneNodeWithAParent) {
    Node* holder = Node::Create("Holder");
    Node* sceneTemplate = Node::Create("Marker", holder->transform);
    // No frame runs in this test, so the hiding is done by Init itself and not by the first
    // update.
    BasePoolComponent::Init(sceneTemplate, nullptr, nullptr, 1);
    EXPECT_FALSE(sceneTemplate->activeSelf());
    BasePoolComponent::Init(holder, nullptr, nullptr, 1);
    EXPECT_TRUE(holder->activeSelf()) << "a root node is not hidden";
}

TEST_F(BasePoolComponentTest, GrowsWhenEmptyAndReusesFirstInFirstOut) {
    BasePoolComponent* pool = MakePool(2);
    Step();
    Node* a = pool->GetNode();
    Node* b = pool->GetNode();
    EXPECT_TRUE(pool->PoolList.empty());
    // Both ready copies are out, so this request has to create a third one, and GetList then
    // counts 3. Given back as b, c, a, the copies come out in that same order: PoolList is filled
    // at the back and emptied at the front.
    Node* c = pool->GetNode();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool->GetList.size(), 3u);
    pool->RecycleNode(b);
    pool->RecycleNode(c);
    pool->RecycleNode(a);
    EXPECT_EQ(pool->GetNode(), b) << "the copy given back first comes out first";
    EXPECT_EQ(pool->GetNode(), c);
    EXPECT_EQ(pool->GetNode(), a);
}

TEST_F(BasePoolComponentTest, HandsOutUnderTheParentOrTheDefaultParent) {
    Node* field = Node::Create("Field");
    Node* other = Node::Create("Other");
    BasePoolComponent* pool = MakePool(1, field->transform);
    Step();
    Node* n = pool->GetNode();
    EXPECT_EQ(n->parentNode(), field);
    EXPECT_TRUE(n->activeSelf());
    // The single ready copy is already out, so this call takes the creating path, and the parent
    // passed in wins over the pool's default, field.
    Node* m = pool->GetNode(other->transform);
    EXPECT_EQ(m->parentNode(), other) << "a new copy goes under the caller's parent too";
}

TEST_F(BasePoolComponentTest, GivingBackTwiceWarnsOnceAndKeepsOneEntry) {
    BasePoolComponent* pool = MakePool(0);
    Step();
    Node* n = pool->GetNode();
    LogCapture capture;
    pool->RecycleNode(n);
    // The node is already idle, so this call only warns. A second entry in PoolList would let two
    // later requests receive the same node.
    pool->RecycleNode(n);
    EXPECT_EQ(pool->PoolList.size(), 1u);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_TRUE(capture.Contains("此节点已经在缓存池中 不需要重新缓存 BasePool_Coin"));
    EXPECT_EQ(capture.Count(LogType::Error), 0u);
}

TEST_F(BasePoolComponentTest, ANodeFromElsewhereIsReportedAndTakenIn) {
    BasePoolComponent* pool = MakePool(0);
    Step();
    Node* stray = Node::Create("Stray");
    LogCapture capture;
    // The complaint does not stop the give-back: the stray is queued, moved under the pool and
    // hidden like a copy of the template.
    pool->RecycleNode(stray);
    EXPECT_TRUE(capture.Contains("此节点不属于此缓存池 BasePool_Coin"));
    ASSERT_EQ(pool->PoolList.size(), 1u);
    EXPECT_EQ(pool->PoolList[0].get(), stray);
    EXPECT_EQ(stray->parentNode(), pool->node);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_NE(stray->GetComponent<BasePool>(), nullptr) << "a node without IPool gets a BasePool";
}

TEST_F(BasePoolComponentTest, RecycleAllGivesBackLastFirst) {
    BasePoolComponent* pool = MakePool(0);
    Step();
    pool->GetNode();
    pool->GetNode();
    Node* last = pool->GetNode();
    // GetList is emptied from its end, so the newest copy enters PoolList first and is the first
    // to come out again.
    pool->RecycleAllNode();
    EXPECT_TRUE(pool->GetList.empty());
    EXPECT_EQ(pool->PoolList.size(), 3u);
    EXPECT_EQ(pool->GetNode(), last);
}

TEST_F(BasePoolComponentTest, EveryCopyHandedOutHasTheTemplateScale) {
    tpl->transform->localScale = {2, 2, 2};
    BasePoolComponent* pool = MakePool(1);
    // The pool reads the template's scale on the first frame. This copy is made before that, so it
    // gets the (1, 1, 1) that holds until then.
    Node* early = pool->GetNode();
    EXPECT_EQ(early->transform->localScale, Vector3::one())
        << "before the first frame the scale is (1, 1, 1)";
    Step();
    EXPECT_EQ(pool->scaleLocal, Vector3(2, 2, 2));
    Node* n = pool->GetNode();
    // The two copies go back with different scales, n at 5 and early at 1, and both come out at 2.
    // A scale set only when a copy is made would fail here.
    n->transform->localScale = {5, 5, 5};
    pool->RecycleNode(n);
    pool->RecycleNode(early);
    EXPECT_EQ(pool->GetNode()->transform->localScale, Vector3(2, 2, 2));
    EXPECT_EQ(pool->GetNode()->transform->localScale, Vector3(2, 2, 2));
}

TEST_F(BasePoolComponentTest, ReuseRunsShownUnderTheParentAndRecycleRunsUnderThePoolStillShown) {
    tpl->AddComponent<PoolProbe>();
    Node* field = Node::Create("Field");
    BasePoolComponent* pool = MakePool(1);
    Step();
    Node* n = pool->GetNode(field->transform);
    // The order inside the pool matters to components: on the way out the copy is shown and placed
    // before ReuseNode runs; on the way back it is moved under the pool, then told, and hidden
    // last. Making the copy in Step() notifies nobody, so there are two records in all.
    pool->RecycleNode(n);
    ASSERT_EQ(PoolProbe::seen.size(), 2u);
    EXPECT_EQ(PoolProbe::seen[0].what, "reuse");
    EXPECT_TRUE(PoolProbe::seen[0].active);
    EXPECT_EQ(PoolProbe::seen[0].parent, field);
    EXPECT_EQ(PoolProbe::seen[1].what, "recycle");
    EXPECT_TRUE(PoolProbe::seen[1].active);
    EXPECT_EQ(PoolProbe::seen[1].parent, pool->node);
    EXPECT_FALSE(n->activeSelf());
}

TEST_F(BasePoolComponentTest, TypedGetNodeReturnsTheComponentAndTellsIt) {
    tpl->AddComponent<PoolProbe>();
    BasePoolComponent* pool = MakePool(1);
    // Asked before the first frame, so the copy is created on the spot. It is notified just like
    // the one requested after Step(), which gives one record for each request.
    PoolProbe* fresh = pool->GetNode<PoolProbe>();
    ASSERT_NE(fresh, nullptr);
    Step();
    PoolProbe* reused = pool->GetNode<PoolProbe>();
    ASSERT_NE(reused, nullptr);
    EXPECT_NE(reused, fresh);
    EXPECT_EQ(PoolProbe::seen.size(), 2u);
}

TEST_F(BasePoolComponentTest, APoolWithoutTemplateDoesNothing) {
    BasePoolComponent* pool = BasePoolComponent::Init(nullptr, nullptr, nullptr, 3);
    EXPECT_EQ(pool->node->name, "BasePool_");
    // Capturing starts after Init, so the message must come from the first frame or from the
    // request, not from building the pool.
    LogCapture capture;
    Step();
    EXPECT_EQ(pool->GetNode(), nullptr);
    EXPECT_TRUE(pool->PoolList.empty());
    EXPECT_TRUE(capture.Contains("拷贝对象为空"));
}

// Asking for a component the copy lacks gives nothing, and the copy goes back
// to the idle list as it was: hidden, under the pool, not counted as out.
TEST_F(BasePoolComponentTest, ATypedRequestForAMissingComponentPutsTheCopyBack) {
    for (bool reused : {true, false}) {
        SCOPED_TRACE(reused ? "a reused copy" : "a new copy");
        // With a count of 1 the request finds a ready copy; with 0 it has to create one. Both
        // paths must end in the same idle state.
        BasePoolComponent* pool = MakePool(reused ? 1 : 0);
        Step();
        // This test adds no PoolProbe to the template, so the typed lookup on the copy fails.
        EXPECT_EQ(pool->GetNode<PoolProbe>(), nullptr);
        EXPECT_TRUE(pool->GetList.empty());
        ASSERT_EQ(pool->PoolList.size(), 1u);
        Node* idle = pool->PoolList.front().get();
        EXPECT_FALSE(idle->activeSelf());
        EXPECT_EQ(idle->parentNode(), pool->node);
        EXPECT_EQ(pool->GetNode(), idle) << "the next request hands it out";
        EXPECT_TRUE(PoolProbe::seen.empty());
    }
}
