/*
 * Exercises the manager that keeps one pool for each PoolType and routes nodes to it. AddNodePool
 * binds a kind to a template and a count, and requests look the pool up by kind; on the way back
 * the kind is read from the AbstractPool component on the copy. Ready copies appear on the first
 * frame, so the tests that count them call Step() first.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/pool/NodePoolManager.h"
#include "game/pool/Pool.h"

#include <memory>

namespace {
class NodePoolManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        text = Node::CreateDetached("LbText");
        effect = Node::CreateDetached("ClickEffect");
    }
    std::unique_ptr<Node> text, effect;
};
} // namespace

TEST_F(NodePoolManagerTest, APoolIsAChildNodeNamedAfterItsKind) {
    NodePoolManager* manager = NodePoolManager::Instance();
    manager->AddNodePool(PoolType::TextAnimation, text.get(), 5);
    PoolComponent* pool = manager->GetPool(PoolType::TextAnimation);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->node->name, "TextAnimation");
    EXPECT_EQ(pool->node->parentNode(), manager->node);
    EXPECT_TRUE(manager->CheckPoolTypeExist(PoolType::TextAnimation));
    EXPECT_FALSE(manager->CheckPoolTypeExist(PoolType::Finger));
    Step();
    ASSERT_EQ(pool->PoolList.size(), 5u);
    for (const Ref<Node>& copy : pool->PoolList) {
        // The template is a bare node, so the pool itself adds this component to each copy and
        // sets its kind. Without it RecycleNode could not find the way back.
        auto* p = copy->GetComponent<AbstractPool>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetPoolType(), PoolType::TextAnimation);
    }
}

TEST_F(NodePoolManagerTest, AddingAKindTwiceKeepsTheFirstTemplateAndCount) {
    NodePoolManager* manager = NodePoolManager::Instance();
    manager->AddNodePool(PoolType::ShowEffect, effect.get(), 2);
    // The whole second call is dropped: the pool keeps effect and 2 instead of taking text and 7,
    // and the manager's node gets no second child.
    manager->AddNodePool(PoolType::ShowEffect, text.get(), 7);
    PoolComponent* pool = manager->GetPool(PoolType::ShowEffect);
    EXPECT_EQ(pool->copyGameObject.get(), effect.get());
    EXPECT_EQ(pool->defaultCount, 2);
    EXPECT_EQ(manager->node->children().size(), 1u);
}

TEST_F(NodePoolManagerTest, CopiesGoBackToThePoolTheirKindNames) {
    NodePoolManager* manager = NodePoolManager::Instance();
    manager->AddNodePool(PoolType::TextAnimation, text.get(), 1);
    manager->AddNodePool(PoolType::ShowEffect, effect.get(), 1);
    Step();
    Node* fresh = manager->GetNode(PoolType::ShowEffect);
    // The count was 1 and fresh took that copy, so this one is created on demand. Once both are
    // back the idle list holds 2, one more than the pool started with.
    Node* extra = manager->GetNode(PoolType::ShowEffect);
    ASSERT_NE(extra->GetComponent<AbstractPool>(), nullptr) << "a new copy is given its kind too";
    EXPECT_EQ(extra->GetComponent<AbstractPool>()->GetPoolType(), PoolType::ShowEffect);
    manager->RecycleNode(fresh);
    // The overload that takes the component finds the same pool as the one that takes the node;
    // neither caller names the kind.
    manager->RecycleNode(extra->GetComponent<AbstractPool>());
    EXPECT_EQ(manager->GetPool(PoolType::ShowEffect)->PoolList.size(), 2u);
    EXPECT_EQ(manager->GetPool(PoolType::TextAnimation)->PoolList.size(), 1u);
    manager->GetNode<Pool>(PoolType::TextAnimation);
    manager->RecycleAllNode(PoolType::TextAnimation);
    EXPECT_TRUE(manager->GetPool(PoolType::TextAnimation)->GetList.empty());
}

TEST_F(NodePoolManagerTest, ANodeWithoutPoolKindIsLeftAlone) {
    NodePoolManager* manager = NodePoolManager::Instance();
    Node* loose = Node::Create("Loose");
    LogCapture capture;
    // With no component there is no kind to look up, so the manager logs and returns before it
    // hides or moves the node.
    manager->RecycleNode(loose);
    EXPECT_TRUE(capture.Contains("节点上没有绑定 IPoolInter组件 name:Loose"));
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_EQ(loose->parentNode(), nullptr);
}

TEST_F(NodePoolManagerTest, AKindWithoutPoolGivesNothing) {
    LogCapture capture;
    // Asking for a kind that was never added does not create a pool for it; the caller gets null
    // and has to check.
    EXPECT_EQ(NodePoolManager::Instance()->GetNode(PoolType::Finger), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}
