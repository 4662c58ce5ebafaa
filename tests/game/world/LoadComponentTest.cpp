/*
 * Follows a world's scenery from its template in the world table to the copy under the loader. The
 * current wave selects the world, the world selects a table record, and the record's template is
 * copied, or the existing copy is kept when the record is the same. Moving to another world takes
 * SetCurrentWave and then ReloadScene, plus one frame before replaced scenery is gone.
 */
#include "ProgressionFixture.h"

#include "engine/scene/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/WorldComponent.h"
#include "game/world/LoadComponent.h"

#include <memory>
#include <vector>

namespace {
// Three worlds, each with a scenery template whose root carries a world
// component of that world.
class LoadComponentTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The table stores raw template pointers, while the sceneries vector owns the detached
        // nodes. InitDict runs again afterwards so that lookups are built from records that have
        // their templates.
        for (int i = 0; i < 3; ++i) {
            auto scenery = Node::CreateDetached("World" + std::to_string(i + 1));
            scenery->AddComponent<WorldComponent>()->WorldPrefabID = i + 1;
            worlds->tableList[i].WorldPrefab = scenery.get();
            sceneries.push_back(std::move(scenery));
        }
        worlds->InitDict();
    }
    // The engine goes first, while the templates that the table and loader refer to are still
    // alive.
    void TearDown() override {
        Engine::Reset();
        sceneries.clear();
        ProgressionTest::TearDown();
    }
    LoadComponent* Loader() { return World()->loadComponent.get(); }
    std::vector<WorldComponent*> Sceneries() {
        return Loader()->GetComponentsInChildren<WorldComponent>(true);
    }

    std::vector<std::unique_ptr<Node>> sceneries;
};
} // namespace

TEST_F(LoadComponentTest, TheWorldsSceneryIsCopiedUnderTheLoaderAndGivenTheWorld) {
    World()->LoadComponent();
    std::vector<WorldComponent*> list = Sceneries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->WorldPrefabID, 1);
    EXPECT_EQ(list[0]->node->name, "World1");
    EXPECT_TRUE(list[0]->node->activeSelf());
    EXPECT_EQ(Loader()->childComponent.get(), list[0]);
    EXPECT_EQ(list[0]->Data, World()->CurrentWorldInfo());
}

TEST_F(LoadComponentTest, ANewWorldReplacesTheSceneryOfTheOldOne) {
    World()->LoadComponent();
    WorldComponent* first = Sceneries()[0];
    World()->SetCurrentWave(101);
    World()->ReloadScene(); // reloads the battle: the loader is given world 2
    Step();                 // the old scenery goes at the end of the frame
    std::vector<WorldComponent*> list = Sceneries();
    ASSERT_EQ(list.size(), 1u);
    // The old component has been destroyed by now, so its pointer may only be compared, not
    // followed.
    EXPECT_NE(list[0], first);
    EXPECT_EQ(list[0]->WorldPrefabID, 2);
    EXPECT_EQ(list[0]->Data, World()->CurrentWorldInfo());
    EXPECT_EQ(Loader()->childComponent.get(), list[0]);
}

// With three records, world 4 maps to record (4 - 1) % 3 + 1 = 1, and so does world 7, reached at
// wave 601. The scenery stays because the record is unchanged, but its Data must still move on to
// the new world.
TEST_F(LoadComponentTest, AWorldThatRepeatsARecordKeepsItsScenery) {
    PlayerPrefs::SetInt("WorldInfo_wave", 201); // a start in world 3
    World()->LoadComponent();
    WorldComponent* third = Sceneries()[0];
    EXPECT_EQ(third->WorldPrefabID, 3);
    // World 4 is served by record 1; world 7 by record 1 as well.
    World()->SetCurrentWave(301);
    World()->ReloadScene();
    Step();
    WorldComponent* fourth = Sceneries()[0];
    EXPECT_EQ(fourth->WorldPrefabID, 1);
    EXPECT_EQ(World()->CurrentWorldInfo()->WorldID, 4);
    World()->SetCurrentWave(601);
    World()->ReloadScene();
    Step();
    std::vector<WorldComponent*> list = Sceneries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], fourth); // reused, not copied again
    EXPECT_EQ(list[0]->Data, World()->CurrentWorldInfo());
    EXPECT_EQ(World()->CurrentWorldInfo()->WorldID, 7);
}
