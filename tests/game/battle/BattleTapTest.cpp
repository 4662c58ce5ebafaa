// Taps on the battlefield, through injected input and the game's touch input.
#include "BattleFixture.h"

#include "engine/input/InputInjector.h"
#include "game/core/SystemManager.h"
#include "game/input/TouchScreen.h"
#include "game/services/Haptics.h"

// Plays a wave with hand-placed monsters and taps the screen to see which monster is hit, what
// damage it takes and which effect appears. The set-up arms hero 1, runs the battle until the wave
// is fought and empties the spawn queue, so the field holds what a test puts there. Field adds a
// monster to the wave's living list, where a tap looks for its target, and Tap sends a press and a
// release through the injected input. Most checks compare health with its maximum, so other
// sources of damage have to be kept out.
class BattleTapTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        TouchScreen::Instance();
        Arm(1);
        StartBattle();
        ASSERT_TRUE(RunUntil(BattleState::PlayWave));
        play = PlayWave();
        play->waveMonsterIDList.clear(); // the test places its own monsters
    }
    // A press and, next frame, the release, at a screen point.
    void Tap(Vector2 at) {
        // Press and release each get a frame of their own, so the game sees two separate input
        // states.
        InputInjector::MouseDown(at);
        Battle(1);
        InputInjector::MouseUp(at);
        Battle(1);
    }
    MonsterComponent* Field(float x, float z) {
        // The caller gives x without regard to the monsters' parent; its offset is taken off here
        // because the spawn position is relative to that parent.
        MonsterComponent* m = SpawnMonster(1, x - kMonsterParentX);
        m->transform->localPosition.z = z;
        m->SetAttackTarget(world->rampart.get(), 1);
        play->aliveMonsterList.emplace_back(m);
        return m;
    }
    static std::vector<PoolEffectComponent*> ClickEffects() {
        std::vector<PoolEffectComponent*> out;
        for (PoolEffectComponent* e : FindObjectsOfType<PoolEffectComponent>())
            if (e->node->name == "ClickEffect") out.push_back(e);
        return out;
    }
    BattlePlayWaveState* play = nullptr;
};

TEST_F(BattleTapTest, ATapHitsTheMonsterNearestItsGoalLineWhereverItLands) {
    MonsterComponent* far = Field(14.0f, -6.0f);
    // Nearness is judged by x alone: 9 beats 14, while z 6 and z -2 tie at x 9, so list order
    // decides and near, added before twin, takes the hit.
    MonsterComponent* near = Field(9.0f, 6.0f);
    MonsterComponent* twin = Field(9.0f, -2.0f); // as near: the earlier in the list wins
    heroes->tableList[0].AttackRange = -1.0f;    // hero 1 holds fire
    float damage = Client()->GetTouchDamageValue();
    ASSERT_GT(damage, 0.0f);
    // The count is compared as a difference, so pulses from before the tap don't matter.
    int light = GameHaptics::Count(HapticTypes::LightImpact);
    Vector3 farOnScreen = camera->WorldToScreenPoint(far->CurrentPos());
    Tap(Vector2(farOnScreen.x, farOnScreen.y)); // right on the far one
    EXPECT_FLOAT_EQ(near->monsterInfo->health, near->monsterInfo->maxHealth - damage);
    EXPECT_FLOAT_EQ(twin->monsterInfo->health, twin->monsterInfo->maxHealth);
    EXPECT_FLOAT_EQ(far->monsterInfo->health, far->monsterInfo->maxHealth);
    EXPECT_EQ(GameHaptics::Count(HapticTypes::LightImpact), light + 1);
    auto effects = ClickEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_LT(Vector3::Distance(effects[0]->transform->position(), near->BeAttackPos()), 0.1f);
}

TEST_F(BattleTapTest, ATapWithoutMonstersDoesNothing) {
    LogCapture log;
    Tap(Vector2(375, 900));
    EXPECT_TRUE(ClickEffects().empty());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(BattleTapTest, ATapWithoutAnUnlockedHeroShowsTheEffectButDealsNoDamage) {
    MonsterComponent* m = Field(9.0f, 0.0f);
    Hero(1)->isUnlockData->SetValue(false);
    Tap(Vector2(375, 900));
    EXPECT_EQ(ClickEffects().size(), 1u);
    EXPECT_FLOAT_EQ(m->monsterInfo->health, m->monsterInfo->maxHealth);
}

TEST_F(BattleTapTest, TapsAreHeardOnlyWhileAWaveIsFought) {
    MonsterComponent* m = Field(9.0f, 0.0f);
    // The rampart falls while m stays on the field, so its full health afterwards comes from the
    // End state and not from a lack of targets.
    Client()->HealthChange(-100000.0f);
    Battle(1);
    ASSERT_EQ(State(), BattleState::End);
    Tap(Vector2(375, 900));
    EXPECT_FLOAT_EQ(m->monsterInfo->health, m->monsterInfo->maxHealth);
    EXPECT_TRUE(ClickEffects().empty());
}

// A monster killed since the last update is still in the fight's list until
// the battle removes it; a tap then goes to the nearest living monster.
TEST_F(BattleTapTest, ATapSkipsAMonsterThatIsDeadButNotYetRemoved) {
    MonsterComponent* dead = Field(9.0f, 0.0f);
    MonsterComponent* living = Field(14.0f, 0.0f);
    heroes->tableList[0].AttackRange = -1.0f;
    dead->HealthChange(-1e6f, DamageType::Normal);
    ASSERT_FALSE(dead->IsAlive());
    ASSERT_EQ(play->aliveMonsterList.size(), 2u) << "not removed yet";
    const float damage = Client()->GetTouchDamageValue();
    // Called directly because Tap runs frames, in which the battle could remove the dead monster
    // before the tap is handled.
    play->OnTouchStart(Vector3(375.0f, 600.0f, 0.0f));
    EXPECT_FLOAT_EQ(living->monsterInfo->health, living->monsterInfo->maxHealth - damage);
    EXPECT_FLOAT_EQ(dead->monsterInfo->health, 0.0f);
}
