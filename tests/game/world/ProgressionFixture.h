/*
 * Supplies the shared ground for the progression tests: SetUp fills the tables and publishes them
 * in ConfigManager::dict, and World() or Client() then starts the managers that read them. The
 * fixture owns the tables and the dictionary only points at them, so they have to outlive the
 * engine state. Tests that need other records must change them, and rebuild the lookup, before the
 * first call to World().
 */
#pragma once
// A fresh engine with the progression's configuration tables filled in code
// (eight heroes with distinct skills, six monster kinds, three worlds), the
// seven buff kinds registered, bare window templates (WindowTemplates) and,
// on request, the world manager set up.
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"
#include "game/battle/BuffManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/WorldInfoConfig.h"
#include "game/economy/PlayerManager.h"
#include "game/save/LocalSave.h"
#include "game/world/ClientInfo.h"
#include "game/world/WindowTemplates.h"
#include "game/world/WorldManager.h"

#include <memory>

class ProgressionTest : public EngineTest {
protected:
    // Skill of hero i + 1, and its value per skill level.
    static constexpr SkillType kSkills[8] = {SkillType::AddAttack,
                                             SkillType::AddAttackTimes,
                                             SkillType::AddGold,
                                             SkillType::AddHealth,
                                             SkillType::AddHealthRecovery,
                                             SkillType::AddCriticalChance,
                                             SkillType::AddCriticalHitDamage,
                                             SkillType::AddDiamond};
    // Matched to kSkills by index: hero 1 gets AddAttack with 0.1, hero 4 AddHealth with 10.
    // Reordering one array means reordering the other.
    static constexpr float kSkillValues[8] = {0.1f, 0.05f, 0.2f, 10.0f, 0.5f, 0.01f, 0.25f, 0.02f};

    void SetUp() override {
        EngineTest::SetUp();
        windows = std::make_unique<WindowTemplates>();
        heroes = std::make_unique<HeroConfig>();
        // IDs start at 1 while the index starts at 0. Attack and range grow by one per hero, from
        // 5 and 9 for hero 1 to 12 and 16 for hero 8, so a mixed-up hero shows in the numbers.
        for (int i = 0; i < 8; ++i) {
            HeroConfigInfo r;
            r.ID = i + 1;
            r.InitAttack = 5.0f + static_cast<float>(i);
            r.AddAttack = 2.0f;
            r.AttackTimes = 1.2f;
            r.AttackRange = 9.0f + static_cast<float>(i);
            r.CriticalChance = 0.1f;
            r.CriticalHitDamage = 2.0f;
            r.SkillConvertLevel = 5.0f;
            r.SkillValue = kSkillValues[i];
            r.SkillType = kSkills[i];
            heroes->tableList.push_back(r);
        }
        // Lookup by key is built from the list, so this has to follow the last push_back.
        heroes->InitDict();
        ConfigManager::dict["HeroConfig"] = heroes.get();

        monsters = std::make_unique<MonsterPrefabConfig>();
        SetMonsterRecords(6);
        ConfigManager::dict["MonsterPrefabConfig"] = monsters.get();

        worlds = std::make_unique<WorldInfoConfig>();
        for (int i = 1; i <= 3; ++i) {
            WorldInfoConfigInfo w;
            w.WorldID = i;
            worlds->tableList.push_back(w);
        }
        worlds->InitDict();
        ConfigManager::dict["WorldInfoConfig"] = worlds.get();

        Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
    }

    void TearDown() override {
        Engine::Reset(); // the managers go before the tables they point into
        heroes.reset();
        monsters.reset();
        worlds.reset();
        windows.reset();
        EngineTest::TearDown();
    }

    // Replaces all monster records with IDs 1 to n and rebuilds the lookup. It changes the table
    // in place, so the pointer published in ConfigManager::dict stays valid.
    void SetMonsterRecords(int n) {
        monsters->tableList.clear();
        for (int i = 1; i <= n; ++i) {
            MonsterPrefabConfigInfo m;
            m.ID = i;
            monsters->tableList.push_back(m);
        }
        monsters->InitDict();
    }

    // The world manager with its base, installed as the gold store.
    WorldManager* World() {
        // Init runs on every call, and tests rely on repeated calls keeping progress: a wave set
        // through one World() call is still there in the next.
        WorldManager* w = WorldManager::Instance();
        w->Init();
        return w;
    }
    ClientInfo* Client() { return World()->ClientInfo(); }

    // Level and wave changes wait in LocalSave; this update writes them to PlayerPrefs, where a
    // test can read them.
    static void Flush() { LocalSave::Instance()->OnUpdate(); }
    // Sets the stored flag directly, so no unlock price or condition comes into play.
    static void Unlock(HeroInfo* hero) { hero->isUnlockData->SetValue(true); }

    std::unique_ptr<HeroConfig> heroes;
    std::unique_ptr<MonsterPrefabConfig> monsters;
    std::unique_ptr<WorldInfoConfig> worlds;
    std::unique_ptr<WindowTemplates> windows;
};
