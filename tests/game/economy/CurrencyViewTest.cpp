/*
 * Checks the currency labels and the coins that fly across the screen when currency is gained. The
 * labels are compared with the gold store after a frame has run. Coin bursts are followed through
 * their pool: GetList holds the coins in flight and PoolList the coins the pool has made, so the
 * two sizes show when coins leave, return or have to be added. Frame counts are converted to
 * seconds at 1/60 s a frame.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/BigNumber.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/CurrencyComponent.h"
#include "game/economy/FlyEffect.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/WorldGoldManager.h"

#include <memory>

namespace {
class CurrencyViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = std::make_unique<PlayerInfo::WorldGoldManager>(0);
        // The player manager gets a plain pointer, and the fixture remains the owner of the store.
        PlayerInfo::PlayerManager::Instance()->Init(store.get());
    }
    void TearDown() override {
        // The reset comes before the store is freed, so engine objects that hold the pointer are
        // gone while it is still valid.
        Engine::Reset();
        store.reset();
        EngineTest::TearDown();
    }
    static Text* Label(const char* name, Node* parent) {
        return Node::Create(name, parent->transform)->AddComponent<Text>();
    }
    std::unique_ptr<PlayerInfo::WorldGoldManager> store;
};
} // namespace

TEST_F(CurrencyViewTest, LabelsShowWholeGoldAndDiamondsEveryFrame) {
    Node* bar = Node::Create("bar");
    auto* view = bar->AddComponent<PlayerInfo::CurrencyComponent>();
    view->lb_gold = Label("lb_gold", bar);
    view->tmp_gold = Label("tmp_gold", bar);
    view->lb_diamond = Label("lb_diamond", bar); // tmp_diamond left out
    // The fraction is cut off and not rounded: 1234.9 shows as 1234, and a million more as
    // 1001234.
    store->AddGold(1234.9);
    store->AddDiamond(42);
    Step();
    EXPECT_EQ(view->lb_gold->text, MathSelf::BigNumber(1234).ToString());
    EXPECT_EQ(view->tmp_gold->text, MathSelf::BigNumber(1234).ToString());
    EXPECT_EQ(view->lb_diamond->text, "42");
    store->AddGold(1e6);
    store->AddDiamond(-40);
    Step();
    EXPECT_EQ(view->lb_gold->text, MathSelf::BigNumber(1001234).ToString());
    EXPECT_EQ(view->lb_diamond->text, "2");
}

TEST_F(CurrencyViewTest, ABurstSendsTenCoinsThatArriveAndGoBackToThePool) {
    Node* parent = Node::Create("effects");
    Node* coin = Node::Create("coin", parent->transform);
    coin->AddComponent<CoinComponent>();
    FlyEffect burst(coin, parent->transform);
    // The pool fills itself during a frame, so its size can't be checked right after the burst
    // object is built.
    Step(); // the pool makes its coins
    ASSERT_TRUE(burst.flyPool);
    EXPECT_EQ(burst.flyPool->PoolList.size(), 10u);

    Vector3 start(10, 20, 0), end(300, 900, 0);
    burst.StartFly(start, end);
    EXPECT_EQ(burst.flyPool->GetList.size(), 10u);
    for (auto& n : burst.flyPool->GetList) {
        auto* c = n->GetComponent<CoinComponent>();
        // The two legs split the flight 70 to 30: 0.49 + 0.21 = 0.7 s in all.
        EXPECT_FLOAT_EQ(c->t1, 0.49f);
        EXPECT_FLOAT_EQ(c->t2, 0.21f);
        EXPECT_EQ(n->parentNode(), parent);
    }
    Step(20);
    // A second burst under way draws further coins from the same pool.
    burst.StartFly(start, end);
    // After 20 frames, 0.33 s, the first ten coins are still out, so the pool has to grow to serve
    // the second burst.
    EXPECT_EQ(burst.flyPool->GetList.size(), 20u);
    Step(18); // 0.63 s after the first burst
    EXPECT_EQ(burst.flyPool->GetList.size(), 20u);
    Step(6); // 0.73 s: the first ten are back
    EXPECT_EQ(burst.flyPool->GetList.size(), 10u);
    for (auto& n : burst.flyPool->PoolList) {
        // Ten coins are back and inactive while the second burst is still flying. Only the
        // returned ones can be expected at the end point.
        if (!n->activeSelf()) {
            EXPECT_EQ(n->transform->localPosition, end);
        }
    }
    // The second burst has now had 18 + 6 + 24 = 48 frames, or 0.8 s, which is past its 0.7 s
    // flight.
    Step(24);
    EXPECT_EQ(burst.flyPool->GetList.size(), 0u);
    EXPECT_EQ(burst.flyPool->PoolList.size(), 20u);
}

TEST_F(CurrencyViewTest, ACoinFliesUpToItsMiddlePointThenToTheEnd) {
    Node* coinNode = Node::Create("coin");
    auto* coin = coinNode->AddComponent<CoinComponent>();
    Step();
    // With a flight time of 1 s the same split gives 0.7 s to the middle point and 0.3 s to the
    // end.
    coin->SetFlyParam(1.0f);
    Node* arrived = nullptr;
    coinNode->transform->localPosition = Vector3(0, 0, 0);
    coin->StartMove(Vector3(0, 100, 0), Vector3(100, 100, 0), [&](Node* n) { arrived = n; });
    // 0.33 s of 0.7 s. The wide bounds of 20 and 80 do not tie the test to an exact easing, and x
    // stays at 0 because this leg runs straight up.
    Step(20); // about halfway up the first leg
    EXPECT_EQ(coinNode->transform->localPosition.x, 0.0f);
    EXPECT_GT(coinNode->transform->localPosition.y, 20.0f);
    EXPECT_LT(coinNode->transform->localPosition.y, 80.0f);
    Step(22); // the first leg (0.7 s) has ended
    EXPECT_EQ(coinNode->transform->localPosition.y, 100.0f);
    EXPECT_EQ(arrived, nullptr);
    // Brings the total to 62 frames, 1.03 s, so the second leg is over and the callback has
    // received the coin's node.
    Step(20);
    EXPECT_EQ(arrived, coinNode);
    EXPECT_EQ(coinNode->transform->localPosition, Vector3(100, 100, 0));
}
