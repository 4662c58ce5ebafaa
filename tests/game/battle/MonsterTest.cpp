// Monsters: their numbers, spawning, walking, attacking, reacting to hits and dying.
#include "BattleFixture.h"

#include "engine/core/Random.h"
#include "game/battle/MonsterInfo.h"
#include "game/battle/TextComponent.h"
#include "game/ui/WorldCanvas.h"

#include <cmath>

// Each case is a wave, a boss flag and the numbers expected from them. An ordinary monster's
// health already grows from 50 to 70 between waves 1 and 10, while a boss's numbers are the same
// at both, so the boss rows also pin down that its growth starts later. health must start equal to
// maxHealth in every case.
TEST(MonsterInfo, NumbersFollowTheWaveAndTheBossFlag) {
    struct Case {
        int wave;
        bool boss;
        float attack, health, gold, moveSpeed;
    };
    for (auto c : {Case{1, false, 4, 50, 5, 2}, Case{10, false, 4, 70, 5, 2}, Case{1, true, 20, 2000, 50, 1},
                   Case{10, true, 20, 2000, 50, 1}, Case{101, false, 5, 300, 20, 2},
                   // w = 100: boss attack 1.5 x 25 + 20, health 1.5^2 x 6 x 2000, gold 10 x (1.5 x 10 + 5)
                   Case{101, true, 57.5f, 27000, 200, 1}}) {
        MonsterInfo info(c.wave, c.boss);
        EXPECT_EQ(info.wave, c.wave);
        EXPECT_FLOAT_EQ(info.attack, c.attack) << c.wave << " boss " << c.boss;
        EXPECT_FLOAT_EQ(info.maxHealth, c.health) << c.wave << " boss " << c.boss;
        EXPECT_FLOAT_EQ(info.health, info.maxHealth);
        EXPECT_FLOAT_EQ(info.gold, c.gold) << c.wave << " boss " << c.boss;
        EXPECT_FLOAT_EQ(info.attackTimes, 2.0f);
        EXPECT_FLOAT_EQ(info.attackRange, 1.0f);
        EXPECT_FLOAT_EQ(info.moveSpeed, c.moveSpeed);
    }
}

// Spawns monsters while the battle rests in Init, so a test decides itself when a monster is
// stepped, hit or recycled.
class MonsterTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle(); // stays in Init: nobody is armed
    }
    // Steps one monster by hand: its OnUpdate, then one engine frame of kBattleStep. The timings
    // below count 64 frames to a second, so Live(m, 128) is two seconds.
    static void Live(MonsterComponent* m, int frames) {
        for (int i = 0; i < frames; ++i) {
            m->OnUpdate();
            Engine::Frame(kBattleStep);
        }
    }
    static std::string Number(const TextComponent* t) { return t->lb->text; }
    // Collects the damage numbers on show. The tests rely on finished numbers no longer turning up
    // here, and on the number of the first hit coming first.
    std::vector<TextComponent*> Numbers() const {
        std::vector<TextComponent*> out;
        for (TextComponent* t : FindObjectsOfType<TextComponent>())
            out.push_back(t);
        return out;
    }
};

TEST_F(MonsterTest, BossesStartAtTheParentsOriginOrdinaryMonstersUpToEightToEitherSide) {
    float minZ = 0, maxZ = 0;
    // Waves 1 to 3 give ordinary monsters, wave 4 below a boss. Each monster is recycled before
    // the next spawn, so its position is read first.
    for (int i = 0; i < 40; ++i) {
        MonsterComponent* m = SpawnMonster(1 + i % 3);
        EXPECT_EQ(m->transform->localPosition.x, 0.0f);
        minZ = std::min(minZ, m->transform->localPosition.z);
        maxZ = std::max(maxZ, m->transform->localPosition.z);
        EXPECT_LE(std::abs(m->transform->localPosition.z), 8.0f);
        monsters->RecycleNode(m);
    }
    // Both extremes start at 0, so these two checks pass only if the sideways offset really
    // varied, with at least one draw well out on each side.
    EXPECT_LT(minZ, -2.0f);
    EXPECT_GT(maxZ, 2.0f);
    MonsterComponent* boss = SpawnMonster(4);
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_EQ(boss->transform->localPosition, Vector3::zero());
    // The parent's offset lies along x: a local position of zero puts the boss at world x =
    // kMonsterParentX, which is 20.
    EXPECT_FLOAT_EQ(boss->transform->position().x, kMonsterParentX);
    EXPECT_FLOAT_EQ(boss->monsterInfo->moveSpeed, 1.0f);
}

// The target takes the monster's own z, so the way to it runs along x alone and a sideways offset
// does not change the distance. At 2 units a second, the 19 units from x = 20 to x = 1 take 9.5 s,
// within the 13 s walked here.
TEST_F(MonsterTest, WalksAlongXAndStopsWithinOneUnitOfTheRampartWhateverItsSideways) {
    MonsterComponent* m = SpawnMonster(1);
    float z = m->transform->position().z;
    EXPECT_FLOAT_EQ(m->endTargetPos.x, 0.0f);
    EXPECT_FLOAT_EQ(m->endTargetPos.z, z);
    Live(m, 64);
    EXPECT_NEAR(m->transform->position().x, kMonsterParentX - 2.0f, 1e-3f);
    Live(m, 64 * 12);
    // The tolerance is one frame's step, 2/64 of a unit, because reach is tested once per frame
    // and not in between.
    EXPECT_NEAR(m->transform->position().x, 1.0f, 2.0f / 64.0f + 1e-4f) << "stops as soon as it is in reach";
    EXPECT_GE(m->transform->position().x, 1.0f - 1e-4f);
    EXPECT_FLOAT_EQ(m->transform->position().z, z);
}

TEST_F(MonsterTest, AttacksTheRampartOnTheAttackEventPacedByItsClock) {
    // The second argument shifts the spawn along x from the parent: 20 - 20 + 0.5 puts the monster
    // at x = 0.5, inside its attack range of 1, so no walking mixes into the timing.
    MonsterComponent* m = SpawnMonster(1, -kMonsterParentX + 0.5f); // already in reach
    float full = Client()->CurrentHealth;
    Live(m, 128); // 2 s: the clock reaches the time between hits
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, full);
    Live(m, 2); // the attack is requested and the clip starts
    EXPECT_EQ(m->animatorInfo->AnimationState(), MonsterAnimatorState::Attack);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, full) << "the blow lands with the clip's event";
    // 24 frames are 0.375 s, enough to pass the clip's event. The loss is 4, the attack of an
    // ordinary monster of wave 1.
    Live(m, 24); // 0.3 s into the clip
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, full - 4.0f);
    Live(m, 40); // "AttackEnd": back to idle
    EXPECT_EQ(m->animatorInfo->AnimationState(), MonsterAnimatorState::Idle);
    // By now 322 frames have run, just over 5 s, and exactly two blows of 4 have landed: the clock
    // must run out again before the next one.
    Live(m, 128);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, full - 8.0f);
}

// The number is rounded towards minus infinity, so -12.3 reads "-13" and not "-12", while health
// loses the exact 12.3. The reservation drops to 0 although it was larger than the damage dealt.
TEST_F(MonsterTest, AHitShowsItsNumberRoundedDownAndClearsReservations) {
    MonsterComponent* m = SpawnMonster(1);
    m->lockDamageValue = 30.0f;
    m->HealthChange(-12.3f, DamageType::Critical);
    EXPECT_FLOAT_EQ(m->monsterInfo->health, 50.0f - 12.3f);
    EXPECT_FLOAT_EQ(m->lockDamageValue, 0.0f);
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(Number(numbers[0]), "-13");
    EXPECT_EQ(numbers[0]->lb->color, numbers[0]->CriticalColor);
    Vector3 above = m->transform->position() + m->transform->up() * 1.5f;
    EXPECT_NEAR(Vector3::Distance(numbers[0]->transform->position(), above), 0.0f, 1e-4f);
}

// The numbers live on the world canvas of the start-up, found through its
// single instance: a node of the scenery that happens to share its name takes
// none of them.
TEST_F(MonsterTest, HitNumbersGoOnTheWorldCanvas) {
    ASSERT_NE(WorldCanvas::Current(), nullptr);
    // The lookalike carries the name before the hit lands, so a search by name could come upon it.
    Node* lookalike = Node::Create("worldCanvas");
    MonsterComponent* m = SpawnMonster(1);
    m->HealthChange(-5.0f, DamageType::Normal);
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->node->parentNode(), WorldCanvas::Current()->node);
    EXPECT_EQ(lookalike->transform->childCount(), 0);
}

// Hits landing at one place at once (a wave at the wall's end) start their
// numbers apart, one above the other, instead of in one block; a number
// elsewhere, or after the others have risen away, starts where it is meant to.
TEST_F(MonsterTest, NumbersOfHitsAtOnePlaceSpreadOut) {
    MonsterComponent* m = SpawnMonster(1);
    // Five hits of 1 leave 45 of 50 health, so the monster stays alive and no death effect joins
    // in. No frame runs between them, so all five numbers start at the same moment.
    for (int i = 0; i < 5; ++i)
        m->HealthChange(-1.0f, DamageType::Normal);
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 5u);
    // The point is copied now and used again after the second of waiting below. That works because
    // the monster does not walk unless its OnUpdate is called.
    const Vector3 meant = m->transform->position() + m->transform->up() * MonsterComponent::NumberHeight;
    EXPECT_LT(Vector3::Distance(numbers[0]->transform->position(), meant), 1e-4f) << "the first is where meant";
    // Every pair is compared, not just neighbours, so a number that falls back onto an earlier one
    // is caught as well.
    for (size_t a = 0; a < numbers.size(); ++a)
        for (size_t b = a + 1; b < numbers.size(); ++b)
            EXPECT_GT(Vector3::Distance(numbers[a]->transform->position(), numbers[b]->transform->position()), 0.35f)
                << a << " and " << b;
    for (TextComponent* t : numbers)
        EXPECT_LT(Vector3::Distance(t->transform->position(), meant), 2.5f) << "still over the monster";

    BattleSeconds(1.0f); // they have risen away
    m->HealthChange(-1.0f, DamageType::Normal);
    numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_LT(Vector3::Distance(numbers[0]->transform->position(), meant), 1e-4f);
}

// The rampart's own damage shows on the wall in a colour of its own.
TEST_F(MonsterTest, TheRampartsDamageReadsDifferentlyFromAHitOnAMonster) {
    MonsterComponent* m = SpawnMonster(1);
    const float full = Client()->CurrentHealth;
    // The clip's event is raised directly, without waiting for the clip. The blow lands although
    // the monster still stands at its spawn point: the handler does not ask for reach again.
    m->OnModelAnimationEvent(nullptr, "Attack");
    EXPECT_LT(Client()->CurrentHealth, full);
    auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), 1u);
    TextComponent* t = numbers[0];
    EXPECT_EQ(Number(t), "-" + std::to_string(static_cast<int>(full - Client()->CurrentHealth)));
    EXPECT_EQ(t->lb->color, t->RampartColor);
    EXPECT_NE(t->RampartColor, t->NormalColor);
    EXPECT_NE(t->RampartColor, t->CriticalColor);
    // The number takes the x of the monster's target, 0, rather than that of the attacker at 20.
    EXPECT_FLOAT_EQ(t->transform->position().x, m->endTargetPos.x) << "on the wall";
}

TEST_F(MonsterTest, HealthStaysBetweenZeroAndItsMaximum) {
    MonsterComponent* m = SpawnMonster(1);
    m->HealthChange(-10.0f, DamageType::Normal);
    // 40 + 1000 is cut to the maximum of 50.
    m->HealthChange(1000.0f, DamageType::Recover);
    EXPECT_FLOAT_EQ(m->monsterInfo->health, 50.0f);
    EXPECT_TRUE(Numbers().size() == 1u) << "a heal shows no number";
    m->lockDamageValue = 5.0f;
    // Health is full already, yet the reservation still falls by the heal's 2, from 5 to 3. A hit
    // would have set it to 0.
    m->HealthChange(2.0f, DamageType::Recover);
    EXPECT_FLOAT_EQ(m->lockDamageValue, 3.0f) << "a heal lowers the reservation without clearing it";
    m->HealthChange(-50.0f, DamageType::Normal);
    EXPECT_FLOAT_EQ(m->monsterInfo->health, 0.0f);
    EXPECT_FALSE(m->IsAlive()) << "exactly 0 kills";
    EXPECT_FALSE(m->BloodUI->activeSelf());
}

// A hit interrupts walking with the Damage state but leaves an attack under way alone, so steady
// fire cannot keep a monster at the wall from striking.
TEST_F(MonsterTest, AWalkingMonsterFlinchesAndWalksOnAnAttackingOneDoesNot) {
    MonsterComponent* walker = SpawnMonster(1);
    Live(walker, 4);
    ASSERT_EQ(walker->animatorInfo->AnimationState(), MonsterAnimatorState::Walk);
    walker->HealthChange(-1.0f, DamageType::Normal);
    EXPECT_EQ(walker->animatorInfo->AnimationState(), MonsterAnimatorState::Damage);
    float x = walker->transform->position().x;
    Live(walker, 4);
    EXPECT_LT(walker->transform->position().x, x) << "it keeps moving while it flinches";
    // 4 + 16 frames are about 0.31 s, past the end of the flinch, and the monster returns to Walk
    // by itself.
    Live(walker, 16); // the 0.2 s flinch ends
    EXPECT_EQ(walker->animatorInfo->AnimationState(), MonsterAnimatorState::Walk);

    MonsterComponent* attacker = SpawnMonster(2, -kMonsterParentX + 0.5f);
    // 130 frames are the two seconds of the clock plus the two frames that request the attack and
    // start its clip, as in the attack test above.
    Live(attacker, 130);
    ASSERT_EQ(attacker->animatorInfo->AnimationState(), MonsterAnimatorState::Attack);
    attacker->HealthChange(-1.0f, DamageType::Normal);
    EXPECT_EQ(attacker->animatorInfo->AnimationState(), MonsterAnimatorState::Attack);
}

// The scale dips to about 0.8 near 0.1 s and is exactly 1 again after 14 frames, about 0.22 s. A
// remainder left over would carry on into later hits.
TEST_F(MonsterTest, AHitSquashesTheMonsterAndRestoresItsScale) {
    MonsterComponent* m = SpawnMonster(1);
    m->HealthChange(-1.0f, DamageType::Normal);
    Battle(6); // about 0.1 s
    EXPECT_NEAR(m->transform->localScale.x, 0.8f, 0.03f);
    Battle(8);
    EXPECT_FLOAT_EQ(m->transform->localScale.x, 1.0f);
}

TEST_F(MonsterTest, RecyclingResetsTheMonsterAndReturnsItsHealthBar) {
    MonsterComponent* m = SpawnMonster(1);
    // Recycling clears m->BloodUI, so the test keeps its own reference to check what became of the
    // bar.
    Ref<Node> bar = m->BloodUI;
    ASSERT_TRUE(bar);
    // These are set to values other than 0 so that the checks after recycling show a real reset.
    m->lockDamageValue = 4.0f;
    m->attackDurationTime = 1.0f;
    monsters->RecycleNode(m);
    EXPECT_FALSE(m->monsterInfo.has_value());
    EXPECT_FALSE(m->BloodUI);
    EXPECT_FALSE(bar->activeSelf()) << "the bar is back in its pool";
    EXPECT_FLOAT_EQ(m->lockDamageValue, 0.0f);
    EXPECT_FLOAT_EQ(m->attackDurationTime, 0.0f);
    EXPECT_FALSE(m->IsAlive());
    m->HealthChange(-5.0f, DamageType::Normal); // without numbers: nothing
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(MonsterTest, DeathEndsWithTheDieEffectAndTheNodeBackInItsPool) {
    MonsterComponent* m = SpawnMonster(1);
    // The position is taken before the death, since the node goes back to its pool before the
    // effect is examined.
    Vector3 at = m->transform->position();
    m->HealthChange(-100.0f, DamageType::Normal);
    Battle(40); // the 0.5 s death clip
    EXPECT_FALSE(m->node->activeSelf());
    Node* effect = nullptr;
    // The effect is recognised by its node's name among the pooled effects in the scene. The
    // pointer stays usable further down because a returned node is switched off, not destroyed.
    for (PoolEffectComponent* e : FindObjectsOfType<PoolEffectComponent>())
        if (e->node->name == "DieEffect") effect = e->node;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform->localScale, Vector3(2, 2, 2));
    EXPECT_NEAR(Vector3::Distance(effect->transform->position(), at + Vector3(0, 0.2f, 0)), 0.0f, 1e-4f);
    Battle(64);
    EXPECT_FALSE(effect->activeSelf()) << "the effect went back to its pool when it finished";
}
