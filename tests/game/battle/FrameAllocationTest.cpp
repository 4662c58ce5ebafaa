// A battle frame allocates nothing once the battle is warmed up: the routines
// started on every hit (damage numbers, squashes, shakes), the effects set
// playing and the board's labels reuse what earlier frames made.
//
// Allocations are counted by replacing the global operator new of this test
// program, so the file stays out of sanitizer builds, whose allocator must
// see every allocation.
#include "support/EngineFixture.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/BuffManager.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIPlay.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldManager.h"

#include <cstdlib>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define BULWARK_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BULWARK_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef BULWARK_COUNTS_ALLOCATIONS
#define BULWARK_COUNTS_ALLOCATIONS 1
#endif

#if BULWARK_COUNTS_ALLOCATIONS
namespace {
// Plain counter: the game runs on one thread.
size_t allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

class FrameAllocationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::root();
        Resources::SetRoot(BULWARK_TEST_ASSETS);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(previousRoot);
    }

    static WorldComponent* World() {
        WorldManager::LoaderRef& loader = WorldManager::Instance()->loadComponent;
        return loader ? loader->childComponent.get() : nullptr;
    }
    static BattlePlayWaveState* PlayWave() {
        WorldComponent* world = World();
        if (!world || !world->battleFsmSystem || world->battleFsmSystem->Id() != BattleState::PlayWave)
            return nullptr;
        return static_cast<BattlePlayWaveState*>(world->battleFsmSystem->GetState(BattleState::PlayWave));
    }

    // Boss wave 10 from the shipped content, as the start-up builds it, with
    // the battle screen over it and all eight heroes armed. The monsters are
    // made unkillable and harmless so the battle goes on as long as the test
    // looks at it.
    void StartBossWave() {
        ASSERT_TRUE(SceneAssets::Build("Battle"));
        GameStateMgr* states = GameStateMgr::Instance();
        states->CreateUI();
        states->CreateWorldCanvas();
        ConfigManager::Instance()->LoadConfig();
        Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
        WorldManager* worlds = WorldManager::Instance();
        worlds->SetCurrentWave(10);
        worlds->Init();
        states->CreatePools();
        Step(1);
        for (int id = 1; id <= 8; ++id) {
            HeroInfo* hero = worlds->ClientInfo()->GetHeroInfo(id);
            hero->isUnlockData->SetValue(true);
            hero->SetArrowID(1 + id);
        }
        states->CreateBattleForms();
        worlds->LoadComponent();
        UI::Instance()->ShowForm<UIEffect>();
        UI::Instance()->ShowForm<UIPlay>();
        worlds->StartBattle();
        states->SetCurState(GameState::Battle);
        for (int i = 0; i < 600 && !PlayWave(); ++i)
            Step(1);
        ASSERT_NE(PlayWave(), nullptr) << "the wave did not start";
    }

    // Steps frames, keeping every monster on the field alive.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            if (BattlePlayWaveState* play = PlayWave())
                for (const Ref<MonsterComponent>& m : play->aliveMonsterList)
                    if (m && m->monsterInfo && m->monsterInfo->maxHealth < 1e8f) {
                        m->monsterInfo->maxHealth = 1e9f;
                        m->monsterInfo->health = 1e9f;
                        m->monsterInfo->attack = 0.0f;
                    }
        }
    }

    std::string previousRoot;
};

TEST_F(FrameAllocationTest, AWarmedUpBossWaveWithItsScreenAllocatesNothing) {
#if !BULWARK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#else
    StartBossWave();
    if (HasFatalFailure()) return;
    // The boss comes 6.5 s in; then ten seconds for the pools, routine frames
    // and first-use caches to reach their size.
    Play(8 * 60 + 600);
    ASSERT_EQ(PlayWave()->aliveMonsterList.size(), 13u) << "the whole wave is on the field";
    const size_t before = allocations;
    Play(600);
    EXPECT_EQ(allocations - before, 0u) << "allocations in ten seconds of a warmed-up battle";
    EXPECT_EQ(PlayWave()->aliveMonsterList.size(), 13u);
#endif
}

} // namespace
