// The worlds' sceneries as the shipped game loads them: a world's scenery is
// read when the world is first entered, and a world change shows it.
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/config/WorldInfoConfig.h"
#include "game/core/GameBoot.h"
#include "game/core/GameStateMgr.h"
#include "game/world/WorldManager.h"

#include <vector>

namespace {
class WorldSceneryTest : public EngineTest {
protected:
    // The sceneries under the battle's loader.
    static std::vector<WorldComponent*> Sceneries() {
        LoadComponent* loader = WorldManager::Instance()->loadComponent.get();
        return loader ? loader->GetComponentsInChildren<WorldComponent>(true) : std::vector<WorldComponent*>{};
    }
    static bool Loaded(int world) {
        return ConfigManager::GetConfig<WorldInfoConfig>()->GetConfigInfoByKey(world)->WorldPrefab.loaded();
    }
};
} // namespace

TEST_F(WorldSceneryTest, AWorldsSceneryIsReadWhenTheWorldIsEntered) {
    LogCapture capture;
    GameBoot::CreateFirstScene();
    Step(13);
    ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle);
    EXPECT_TRUE(Loaded(1));
    EXPECT_FALSE(Loaded(2)) << "a world not reached is not read";
    EXPECT_FALSE(Loaded(3));

    for (int world : {2, 3, 1}) {
        WorldManager::Instance()->SetCurrentWave((world - 1) * 100 + 1);
        WorldManager::Instance()->ReloadScene();
        Step(8); // the battle's loading wait, and the old scenery's end-of-frame destroy
        ASSERT_EQ(GameStateMgr::Instance()->CurState(), GameState::Battle) << world;
        std::vector<WorldComponent*> sceneries = Sceneries();
        ASSERT_EQ(sceneries.size(), 1u) << world;
        EXPECT_EQ(sceneries[0]->WorldPrefabID, world);
        EXPECT_EQ(sceneries[0]->node->name.rfind("World" + std::to_string(world) + "_", 0), 0u)
            << sceneries[0]->node->name;
        EXPECT_TRUE(sceneries[0]->node->activeInHierarchy()) << world;
        EXPECT_EQ(WorldManager::Instance()->loadComponent->childComponent.get(), sceneries[0]) << world;
        EXPECT_TRUE(Loaded(world));
    }
    EXPECT_TRUE(Loaded(2) && Loaded(3));
    for (const auto& e : capture.entries())
        if (e.type == LogType::Error) ADD_FAILURE() << e.text;
}
