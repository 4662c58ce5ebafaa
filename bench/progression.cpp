// One frame of the base's work plus a full recomputation of every hero's
// combat numbers, as the battle asks for them: the free-stock refill, the
// rampart's shown health and recovery, the touch damage, and for each of
// the eight heroes its attack, time between shots, critical numbers, reach,
// skill and one rolled shot, with every buff running so each check is taken.
// "allocs" counts heap allocations per frame once warm; it should read 0.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"
#include "game/battle/BuffManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/WorldInfoConfig.h"
#include "game/save/LocalSave.h"
#include "game/world/WorldManager.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>


namespace {

// The tables the base reads, filled in code: eight heroes with the eight skills.
struct Tables {
    std::unique_ptr<HeroConfig> heroes = std::make_unique<HeroConfig>();
    std::unique_ptr<MonsterPrefabConfig> monsters = std::make_unique<MonsterPrefabConfig>();
    std::unique_ptr<WorldInfoConfig> worlds = std::make_unique<WorldInfoConfig>();

    Tables() {
        for (int i = 0; i < 8; ++i) {
            HeroConfigInfo r;
            r.ID = i + 1;
            r.InitAttack = 5.0f + static_cast<float>(i);
            r.AddAttack = 2.0f;
            r.AttackTimes = 1.2f;
            r.AttackRange = 10.0f;
            r.CriticalChance = 0.1f;
            r.CriticalHitDamage = 2.0f;
            r.SkillConvertLevel = 5.0f;
            r.SkillValue = 0.05f;
            r.SkillType = static_cast<SkillType>(i + 1);
            heroes->tableList.push_back(r);
        }
        heroes->InitDict();
        for (int i = 1; i <= 6; ++i) {
            MonsterPrefabConfigInfo m;
            m.ID = i;
            monsters->tableList.push_back(m);
        }
        monsters->InitDict();
        WorldInfoConfigInfo w;
        w.WorldID = 1;
        worlds->tableList.push_back(w);
        worlds->InitDict();
        ConfigManager::dict["HeroConfig"] = heroes.get();
        ConfigManager::dict["MonsterPrefabConfig"] = monsters.get();
        ConfigManager::dict["WorldInfoConfig"] = worlds.get();
    }
};

void BM_BaseFrameAndHeroNumbers(benchmark::State& state) {
    Engine::Reset();
    Clock::SetFixed(DateTime::FromDate(2026, 3, 14, 10, 0, 0).ticks);
    Random::InitState(1);
    auto tables = std::make_unique<Tables>();
    Buff::BuffManager* buffs = Buff::BuffManager::Instance();
    buffs->Init(Buff::BuffManager::kGameBuffs);
    for (auto& [type, info] : buffs->dict)
        info->AddBuffTime(3600.0);
    WorldManager* world = WorldManager::Instance();
    world->Init();
    ClientInfo* client = world->ClientInfo();
    for (auto& [id, hero] : client->heroInfoDict) {
        hero->GM_Unlock();
        hero->SetArrowID(id + 2);
        hero->HeroLevelInfo->levelData->SetValue(10 * id);
    }
    client->leftCountData->SetValue(0);
    Time::deltaTime = 1.0f / 60.0f;
    LocalSave::Instance()->OnUpdate();

    auto frame = [&] {
        world->OnUpdate();
        float sum =
            client->GetShowMaxHealth() + client->GetShowHealthRecovery() + client->GetTouchDamageValue();
        for (auto& [id, hero] : client->heroInfoDict) {
            bool critical = false;
            sum += hero->GetAttack() + hero->GetAttackTimes() + hero->GetCriticalChance() +
                   hero->GetCriticalHitDamage() + hero->GetAttackRange() + hero->GetSkillValue() +
                   hero->AttackTargetDamageValue(critical);
        }
        benchmark::DoNotOptimize(sum);
    };
    for (int i = 0; i < 120; ++i)
        frame(); // warm
    const size_t before = allocationCount;
    for (auto _ : state)
        frame();
    ReportAllocations(state, before);
    Engine::Reset();
    tables.reset();
    Clock::UseSystem();
}
BENCHMARK(BM_BaseFrameAndHeroNumbers);

} // namespace
