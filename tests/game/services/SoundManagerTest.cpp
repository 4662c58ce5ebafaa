/*
 * Checks how sounds from the config's Sound table are played by name. The manager keeps one
 * AudioSource for each name in audioSourceDict, on its own node, while the form that takes a node
 * plays on that node's source and leaves the dictionary alone. The config is loaded before the
 * manager is fetched, and the tests compare sources, dictionary entries and the plays that
 * AudioDevice records.
 */
#include "support/EngineFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/config/ConfigManager.h"
#include "game/config/Sound.h"
#include "game/core/SystemManager.h"
#include "game/services/SoundManager.h"

namespace {
class SoundManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ConfigManager::Instance()->LoadConfig();
        manager = SoundManager::Instance();
    }
    // Counts the components themselves, since a surplus source on the node would not show in the
    // dictionary.
    size_t SourcesOnManager() const { return manager->node->GetComponents<AudioSource>().size(); }
    SoundManager* manager = nullptr;
};
} // namespace

TEST_F(SoundManagerTest, EveryNamedSoundHasItsClip) {
    Sound* table = ConfigManager::GetConfig<Sound>();
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->tableList.size(), 15u);
    for (const SoundInfo& info : table->tableList) {
        ASSERT_TRUE(info.SoundAudioClip) << info.SoundName;
        // The lower bound catches a clip that loaded but holds next to no sound.
        EXPECT_GT(info.SoundAudioClip->length(), 0.02f) << info.SoundName;
        EXPECT_LT(info.SoundAudioClip->length(), 1.5f) << info.SoundName; // effects, not music
    }
}

TEST_F(SoundManagerTest, SoundOffMakesNoSourceAndPlaysNothing) {
    SystemManager::Instance()->SetSound(false);
    Node* monster = Node::Create("Monster");
    manager->PlayerSoundName("Coin");
    manager->PlayerSoundName("Hit", 0.5f);
    manager->PlayerSoundName("Hit", monster);
    EXPECT_TRUE(manager->audioSourceDict.empty());
    EXPECT_EQ(SourcesOnManager(), 0u);
    // The setting is checked before a source is made, so even the node passed in stays without
    // one.
    EXPECT_EQ(monster->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(AudioDevice::plays().empty());

    SystemManager::Instance()->SetSound(true); // applies at once
    manager->PlayerSoundName("Coin");
    // One play, not two: the "Coin" asked for while sound was off is dropped and not played later.
    EXPECT_EQ(AudioDevice::Plays("Coin"), 1);
}

TEST_F(SoundManagerTest, OneNameRestartsItsOneSourceAndTwoNamesPlayTogether) {
    manager->PlayerSoundName("Merge");
    // Lets some frames pass so that the next call meets a source that was already started.
    Step(6);
    manager->PlayerSoundName("Merge", 0.5f);
    ASSERT_EQ(manager->audioSourceDict.size(), 1u);
    EXPECT_EQ(SourcesOnManager(), 1u);
    AudioSource* merge = manager->audioSourceDict["Merge"].get();
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->isPlaying());
    EXPECT_FALSE(merge->playOnAwake);
    EXPECT_FLOAT_EQ(merge->volume, 0.5f);
    // The restart counts as a second play although there is one source, and the new volume of 0.5
    // was applied to that existing source.
    EXPECT_EQ(AudioDevice::Plays("Merge"), 2);

    manager->PlayerSoundName("Coin");
    EXPECT_EQ(manager->audioSourceDict.size(), 2u);
    EXPECT_EQ(SourcesOnManager(), 2u);
    EXPECT_TRUE(merge->isPlaying());
    EXPECT_TRUE(manager->audioSourceDict["Coin"]->isPlaying());
}

TEST_F(SoundManagerTest, TheNodeFormPlaysOnThatNodesOwnSource) {
    Node* monster = Node::Create("Monster");
    manager->PlayerSoundName("Hit", monster);
    // The second sound takes over the node's one source, so its clip is now "MonsterDie", while
    // both plays stay counted.
    manager->PlayerSoundName("MonsterDie", monster, 0.8f);
    EXPECT_EQ(monster->GetComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(monster->GetComponent<AudioSource>()->clip->name, "MonsterDie");
    EXPECT_TRUE(manager->audioSourceDict.empty());
    EXPECT_EQ(AudioDevice::Plays("Hit"), 1);
    EXPECT_EQ(AudioDevice::Plays("MonsterDie"), 1);
}

TEST_F(SoundManagerTest, AnUnknownNameIsLoggedAndSkipped) {
    LogCapture log;
    // The lookup fails before a source is made, so the unknown name leaves no entry behind in the
    // dictionary.
    manager->PlayerSoundName("NoSuchSound");
    EXPECT_TRUE(log.Contains("没有找到此值:NoSuchSound"));
    EXPECT_TRUE(manager->audioSourceDict.empty());
    EXPECT_TRUE(AudioDevice::plays().empty());
}
