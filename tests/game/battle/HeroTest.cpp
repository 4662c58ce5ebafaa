// Heroes: placement on the slots, target choice with reservations, the shot
// clock, the attack animation and the arrows they loose.
#include "BattleFixture.h"

#include "game/core/EventManager.h"

#include <cmath>

class HeroTest : public BattleTest {
protected:
    // Heroes placed, the battle held in Init (hero 1 is kept without an
    // arrow so the machine never leaves it).
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
    }
    HeroComponent* Placed(int id) {
        auto it = world->HeroSystem->heroComponentDict.find(id);
        return it == world->HeroSystem->heroComponentDict.end() ? nullptr : it->second.get();
    }
    // Unlocks and arms a hero other than 1 and places it.
    HeroComponent* Ready(int id, int arrow = 1) {
        Arm(id, arrow);
        EventManager::Instance()->EmitEvent(EventEnum::Factory_UnlockPlant);
        return Placed(id);
    }
    // A monster at world x (its parent is at 20).
    MonsterComponent* MonsterAt(float x, int id = 1) { return SpawnMonster(id, x - kMonsterParentX); }
    static bool ChainShown(WorldComponent* w, int slot) {
        return w->suolianParent->transform->GetChild(slot)->Find("suolian")->node->activeSelf();
    }
};

TEST_F(HeroTest, UnlockedHeroesStandOnTheirSlotsAndLockedOnesShowChains) {
    EXPECT_TRUE(world->HeroSystem->heroComponentDict.empty());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(ChainShown(world, i)) << i;
    HeroComponent* third = Ready(3);
    ASSERT_NE(third, nullptr);
    Vector3 slot = world->HeroParent->transform->GetChild(2)->GetChild(0)->position();
    EXPECT_NEAR(Vector3::Distance(third->transform->position(), slot), 0.0f, 1e-5f);
    EXPECT_FALSE(ChainShown(world, 2));
    EXPECT_TRUE(ChainShown(world, 1));
    EventManager::Instance()->EmitEvent(EventEnum::Factory_UnlockPlant);
    EXPECT_EQ(world->HeroSystem->heroComponentDict.size(), 1u) << "a placed hero is not placed twice";
    EXPECT_EQ(third->data(), Hero(3));
    world->HeroSystem->Clear();
    EXPECT_TRUE(world->HeroSystem->heroComponentDict.empty());
    EXPECT_FALSE(third->node->activeSelf());
}

TEST_F(HeroTest, ReachIsMeasuredAlongXAndTiesGoToTheEarlierSpawn) {
    heroes->tableList[1].AttackRange = 5.0f;
    HeroComponent* hero = Ready(2);
    float hx = hero->transform->position().x;
    MonsterComponent* far = MonsterAt(hx + 5.5f);
    std::vector<Ref<MonsterComponent>> list{far};
    EXPECT_EQ(hero->FindAttackTarget(list), nullptr) << "5.5 is out of reach 5";
    EXPECT_FLOAT_EQ(far->lockDamageValue, 0.0f);
    MonsterComponent* edge = MonsterAt(hx + 5.0f);
    MonsterComponent* twin = MonsterAt(hx + 5.0f);
    list = {far, edge, twin};
    EXPECT_EQ(hero->FindAttackTarget(list), edge);
    EXPECT_FLOAT_EQ(edge->lockDamageValue, hero->onceDamageInfo.damageValue);
    EXPECT_FALSE(hero->onceDamageInfo.isNull);
    MonsterComponent* near = MonsterAt(hx + 1.0f);
    list = {far, edge, twin, near};
    EXPECT_EQ(hero->FindAttackTarget(list), near) << "the nearest wins";
    EXPECT_EQ(hero->FindAttackTarget({}), nullptr);
}

TEST_F(HeroTest, ReservationsSendTheSecondReadyHeroToAnotherMonster) {
    // One shot of 10 + 10 (arrow level 1) covers a 20-health monster.
    HeroComponent* a = Ready(2);
    HeroComponent* b = Ready(3);
    MonsterComponent* first = MonsterAt(2.0f);
    MonsterComponent* second = MonsterAt(3.0f);
    first->monsterInfo->health = 20.0f;
    std::vector<Ref<MonsterComponent>> list{first, second};
    EXPECT_EQ(a->FindAttackTarget(list), first);
    EXPECT_TRUE(first->isReadDie() == false) << "20 reserved on 20 health is not more than it";
    first->monsterInfo->health = 19.0f;
    EXPECT_TRUE(first->isReadDie());
    EXPECT_EQ(b->FindAttackTarget(list), second) << "a doomed monster is left alone";
    first->HealthChange(-1.0f, DamageType::Normal); // any hit clears every reservation
    EXPECT_FALSE(first->isReadDie());
    EXPECT_EQ(b->FindAttackTarget(list), first);
}

TEST_F(HeroTest, AHeroWithoutAnArrowNeitherTurnsNorCountsTime) {
    Hero(2)->isUnlockData->SetValue(true);
    EventManager::Instance()->EmitEvent(EventEnum::Factory_UnlockPlant);
    HeroComponent* hero = Placed(2);
    ASSERT_NE(hero, nullptr);
    MonsterComponent* m = MonsterAt(3.0f);
    hero->attackTarget = m;
    Quaternion facing = hero->transform->rotation();
    for (int i = 0; i < 200; ++i)
        hero->OnUpdate();
    EXPECT_FLOAT_EQ(hero->attackDurationTime, 0.0f);
    EXPECT_FALSE(hero->IsCanAttack());
    EXPECT_FLOAT_EQ(Quaternion::Angle(facing, hero->transform->rotation()), 0.0f);
}

TEST_F(HeroTest, ShootsEveryIntervalAndItsArrowCarriesTheReservedRoll) {
    HeroComponent* hero = Ready(2);
    MonsterComponent* m = MonsterAt(5.5f);
    std::vector<Ref<MonsterComponent>> list{m};
    for (int i = 0; i < 65; ++i)
        hero->OnUpdate(); // past one second: ready
    ASSERT_TRUE(hero->IsCanAttack());
    hero->attackTarget = hero->FindAttackTarget(list);
    float reserved = hero->onceDamageInfo.damageValue;
    EXPECT_FLOAT_EQ(reserved, 20.0f);
    hero->OnUpdate(); // starts the attack
    EXPECT_FLOAT_EQ(hero->attackDurationTime, kBattleStep) << "ready since the last frame: its time carries";
    EXPECT_EQ(hero->animatorInfo->AnimationState(), HeroAnimatorState::Attack);
    EXPECT_FLOAT_EQ(hero->animator->speed, 1.5f) << "1.5 / one second between shots";
    // The clip (1 s at speed 1.5) fires "Attack" halfway: about 0.33 s in.
    std::vector<SendArrowComponent*> arrows;
    int frames = 0;
    while (arrows.empty() && frames < 64) {
        hero->OnUpdate();
        Engine::Frame(kBattleStep);
        ++frames;
        arrows = FindObjectsOfType<SendArrowComponent>();
    }
    EXPECT_NEAR(frames, 22, 1);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_FLOAT_EQ(arrows[0]->damageValue, reserved);
    EXPECT_TRUE(hero->onceDamageInfo.isNull) << "the roll left with the arrow";
    EXPECT_EQ(arrows[0]->attackTarget(), static_cast<LiveInterface*>(m));
}

// At a quarter-second step the release falls inside a frame: the arrow has
// flown from the bow for the rest of that frame, as it would have at a fine
// step, instead of waiting there for the next one.
TEST_F(HeroTest, AnArrowLoosedInsideAStepHasFlownTheRestOfIt) {
    HeroComponent* hero = Ready(2);
    hero->attackTarget = MonsterAt(hero->transform->position().x + 14.0f);
    hero->attackDurationTime = hero->currentAttackTime + 0.01f; // ready
    hero->TryShoot();
    ASSERT_EQ(hero->animatorInfo->AnimationState(), HeroAnimatorState::Attack);
    const Vector3 bow = hero->sendArrowPos->transform->position();
    Step(1, 0.25f); // the clip plays at 1.5: 0.375 of its 0.5 to the release
    EXPECT_TRUE(FindObjectsOfType<SendArrowComponent>().empty());
    Step(1, 0.25f); // 0.75: the release was 0.25 / 1.5 s before the frame's end
    std::vector<SendArrowComponent*> arrows = FindObjectsOfType<SendArrowComponent>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(Vector3::Distance(arrows[0]->transform->position(), bow), 50.0f * 0.25f / 1.5f, 1e-3f);
}

TEST_F(HeroTest, TheSpeedBuffHalvesTheTimeBetweenShotsAtTheNextShot) {
    HeroComponent* hero = Ready(2);
    MonsterComponent* m = MonsterAt(3.0f);
    hero->attackTarget = m;
    EXPECT_FLOAT_EQ(hero->currentAttackTime, 1.0f);
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::Speed, 60.0);
    EXPECT_FLOAT_EQ(hero->currentAttackTime, 1.0f) << "nothing changes before the next shot";
    for (int i = 0; i < 65; ++i)
        hero->OnUpdate();
    EXPECT_FLOAT_EQ(hero->currentAttackTime, 0.5f);
    EXPECT_FLOAT_EQ(hero->animator->speed, 3.0f) << "the attack plays twice as fast";
}

TEST_F(HeroTest, GettingAnArrowPlaysTheEquipEffectOfThatHeroOnly) {
    HeroComponent* two = Ready(2);
    HeroComponent* three = Ready(3);
    Node* fx2 = Node::Create("equip", two->transform);
    Node* fx3 = Node::Create("equip", three->transform);
    two->EquipEffect = fx2->AddComponent<ParticleSystem>();
    three->EquipEffect = fx3->AddComponent<ParticleSystem>();
    two->EquipEffect->Stop(true, true);
    three->EquipEffect->Stop(true, true);
    Hero(2)->SetArrowID(4);
    EXPECT_TRUE(two->EquipEffect->isPlaying());
    EXPECT_FALSE(three->EquipEffect->isPlaying());
}

TEST_F(HeroTest, ARecycledHeroStopsListening) {
    HeroComponent* hero = Ready(2);
    Node* fx = Node::Create("equip", hero->transform);
    hero->EquipEffect = fx->AddComponent<ParticleSystem>();
    world->HeroSystem->Clear();
    hero->EquipEffect->Stop(true, true);
    Hero(2)->SetArrowID(5);
    EXPECT_FALSE(hero->EquipEffect->isPlaying());
}

// The time between shots keeps what a frame carries past it, so a hero shoots
// as often at ten steps a second as at sixty. (Resetting the clock to 0 would
// round every interval up to whole frames: 8 shots instead of 10 at 0.25 s.)
TEST_F(HeroTest, ShotsKeepTheirRateAtAnyStep) {
    HeroComponent* hero = Ready(2);
    hero->attackTarget = MonsterAt(3.0f);
    ASSERT_FLOAT_EQ(hero->currentAttackTime, 1.0f);
    for (float step : {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.25f}) {
        hero->attackDurationTime = 0.0f;
        Time::deltaTime = step;
        int shots = 0;
        const int frames = static_cast<int>(std::lround(10.0f / step));
        for (int i = 0; i < frames; ++i) {
            float before = hero->attackDurationTime;
            hero->OnUpdate();
            if (hero->attackDurationTime < before) ++shots;
        }
        EXPECT_NEAR(shots, 10, 1) << "step " << step;
        EXPECT_LE(hero->attackDurationTime, 1.0f + step) << "step " << step;
    }
}
