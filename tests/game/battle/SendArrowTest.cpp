// Flying arrows: homing, the hit at 1.5 units, and vanishing with their target.
#include "BattleFixture.h"

// Shoots single arrows at spawned monsters in a started battle and lets frames carry them to their
// end.
class SendArrowTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
    }
    // Takes an arrow from the pool, places it, then gives it its target, damage and kind. Passed
    // nullptr, the arrow comes out under world->SendArrowParent, as the first test checks.
    SendArrowComponent* Loose(MonsterComponent* target, Vector3 from, float damage, bool critical = false) {
        SendArrowComponent* arrow = sendArrows->GetNode(nullptr, 1);
        arrow->transform->SetPosition(from);
        arrow->SetAttackTarget(target, damage, critical);
        return arrow;
    }
};

TEST_F(SendArrowTest, FliesUnderTheArrowParentAndHitsWithinOneAndAHalfUnits) {
    MonsterComponent* m = SpawnMonster(1, -10.0f); // x = 10
    // The random sideways offset is removed so that the flight is a straight 10 units along x and
    // the frame count can be foretold.
    m->transform->localPosition.z = 0.0f;
    SendArrowComponent* arrow = Loose(m, Vector3(0, 1, 0), 7.0f, true);
    EXPECT_EQ(arrow->node->parentNode(), world->SendArrowParent.get());
    EXPECT_EQ(arrow->type, DamageType::Critical);
    float before = m->monsterInfo->health;
    Battle(1);
    Vector3 toTarget = m->BeAttackPos() - arrow->transform->position();
    // One frame covers 50/64, about 0.78 units.
    EXPECT_NEAR(Vector3::Distance(Vector3(0, 1, 0), arrow->transform->position()), 50.0f / 64.0f, 1e-4f);
    EXPECT_GT(Vector3::Dot(arrow->transform->forward(), toTarget.normalized()), 0.999f) << "it faces its way";
    int frames = 1;
    // The limit of 64 frames ends the loop should the arrow never arrive. Ten steps cover about
    // 7.8 units and leave 2.2, still out of reach; the eleventh leaves about 1.4, under 1.5.
    while (arrow->node->activeSelf() && frames < 64) {
        Battle(1);
        ++frames;
    }
    EXPECT_FALSE(arrow->node->activeSelf()) << "back in its pool after the hit";
    EXPECT_FLOAT_EQ(m->monsterInfo->health, before - 7.0f);
    // 10 units at 50 per second, stopping 1.5 short: the 11th step comes
    // within reach and hits in the same frame.
    EXPECT_EQ(frames, 11);
}

TEST_F(SendArrowTest, FollowsAMovingTarget) {
    MonsterComponent* boss = SpawnMonster(4); // x = 20, 1 unit a second
    SendArrowComponent* arrow = Loose(boss, Vector3(0, 1, 0), 3.0f);
    float before = boss->monsterInfo->health;
    // The boss is stepped by hand before each frame, so the arrow has a new position to aim at
    // every time. Forty frames carry an arrow about 31 units, more than the 20 to the boss.
    for (int i = 0; i < 40 && arrow->node->activeSelf(); ++i) {
        boss->OnUpdate();
        Battle(1);
    }
    EXPECT_FALSE(arrow->node->activeSelf());
    EXPECT_LT(boss->transform->position().x, kMonsterParentX) << "the boss walked meanwhile";
    EXPECT_FLOAT_EQ(boss->monsterInfo->health, before - 3.0f);
}

// Covers both ways of losing a target: one monster is killed, the other goes back to its pool
// alive. One frame into a 10 unit flight neither arrow is near, so their disappearing cannot come
// from a hit.
TEST_F(SendArrowTest, VanishesWithoutEffectWhenItsTargetDiesOrIsRecycled) {
    MonsterComponent* dying = SpawnMonster(1, -10.0f);
    SendArrowComponent* a = Loose(dying, Vector3(0, 1, 0), 5.0f);
    MonsterComponent* recycled = SpawnMonster(2, -10.0f);
    SendArrowComponent* b = Loose(recycled, Vector3(0, 1, 0), 5.0f);
    Battle(1);
    ASSERT_TRUE(a->node->activeSelf());
    dying->HealthChange(-1000.0f, DamageType::Normal);
    monsters->RecycleNode(recycled);
    Battle(1);
    EXPECT_FALSE(a->node->activeSelf());
    EXPECT_FALSE(b->node->activeSelf());
    // The recycled monster still has no numbers: the arrow meant for it did nothing to it.
    EXPECT_FALSE(recycled->monsterInfo.has_value());
}

TEST_F(SendArrowTest, KeepsFlyingWhateverTheBattleState) {
    MonsterComponent* m = SpawnMonster(1, -10.0f);
    SendArrowComponent* arrow = Loose(m, Vector3(0, 1, 0), 5.0f);
    GameStateMgr::Instance()->SetCurState(GameState::LoadBattle);
    // Half a second is 32 frames, ample for the 11 or so of this flight. The arrow lands in
    // LoadBattle as it would in battle: 50 - 5 = 45.
    BattleSeconds(0.5f);
    EXPECT_FALSE(arrow->node->activeSelf());
    EXPECT_FLOAT_EQ(m->monsterInfo->health, 45.0f);
}

TEST_F(SendArrowTest, ClearingTheArrowSystemReturnsEveryArrow) {
    MonsterComponent* m = SpawnMonster(1);
    SendArrowComponent* a = Loose(m, Vector3(0, 1, 0), 5.0f);
    SendArrowComponent* b = Loose(m, Vector3(0, 1, 1), 5.0f);
    // No frame has run since the shots, so the arrows are still on their way and only Clear() can
    // have returned them. It also drops their targets, so that a reused arrow does not hold on to
    // an old monster.
    world->SendArrowSystem->Clear();
    EXPECT_FALSE(a->node->activeSelf());
    EXPECT_FALSE(b->node->activeSelf());
    EXPECT_EQ(a->attackTarget(), nullptr);
}
