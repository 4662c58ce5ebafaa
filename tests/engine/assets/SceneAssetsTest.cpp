/*
 * Loads scenes by name and checks the nodes that result. LoadScene only requests the change; the
 * following Step carries it out, so each check on the active scene comes after a Step.
 * SceneAssets::Install in the fixture connects scene loading to the asset files under Scenes/.
 */
#include "AssetTestFixture.h"

#include "engine/assets/SceneAssets.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

class SceneAssetsTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        SceneAssets::Install();
    }
};

TEST_F(SceneAssetsTest, LoadSceneBuildsTheRootsWithReferencesBetweenThem) {
    Node* stale = Node::Create("Stale");
    Ref<Node> staleRef(stale);
    LogCapture log;
    Scene::LoadScene("TestBattle");
    Step();
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // Switching scenes destroys the nodes of the previous one.
    EXPECT_FALSE(staleRef);
    EXPECT_EQ(Scene::Active()->name, "TestBattle");
    const auto& roots = Scene::Active()->roots();
    ASSERT_EQ(roots.size(), 2u);
    Node* camera = roots[0].get();
    Node* game = roots[1].get();
    EXPECT_EQ(camera->name, "Main Camera");
    EXPECT_EQ(camera->tag, "MainCamera");
    auto* m = game->GetComponent<TestMonster>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->body.get(), camera);
    EXPECT_EQ(m->health.get(), camera->GetComponent<TestHealth>());
    EXPECT_EQ(m->self.get(), game);
    EXPECT_EQ(m->points, (std::vector<Ref<Node>>{game->Find("Board")}));
    EXPECT_TRUE(m->awake());
    // Values recorded during awake show that fields, and references to other roots, are filled in
    // before any awake callback runs.
    EXPECT_FLOAT_EQ(m->speedAtAwake, 1);
    EXPECT_EQ(m->bodyAtAwake, camera);
    Step();
    EXPECT_TRUE(m->started());

    // Loading again builds fresh copies from the cached scene asset.
    Ref<TestMonster> old(m);
    Scene::LoadScene("TestBattle");
    Step();
    EXPECT_FALSE(old);
    ASSERT_EQ(Scene::Active()->roots().size(), 2u);
    // References must point into the new copy, not at the first copy or the cached asset.
    EXPECT_EQ(Scene::Active()->roots()[1]->GetComponent<TestMonster>()->body.get(),
              Scene::Active()->roots()[0].get());
}

TEST_F(SceneAssetsTest, MissingSceneIsReported) {
    LogCapture log;
    Scene::LoadScene("NoSuchScene");
    Step();
    EXPECT_TRUE(log.Contains("[Resources]: Scenes/NoSuchScene.json: no such file"));
    EXPECT_TRUE(log.Contains("LoadScene('NoSuchScene') failed"));
    EXPECT_TRUE(Scene::Active()->roots().empty());
}
