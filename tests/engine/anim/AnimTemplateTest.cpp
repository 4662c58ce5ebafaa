/*
 * Writes JSON content to a temporary folder and checks that it loads as clips and node templates,
 * that copies of a template play them, and that mistakes in it are logged. Text goes from Write
 * through Resources::Load and Instantiate into live nodes, which Step then advances. The fixture
 * points the shared Resources root at a folder of its own for the length of a test, so Write has
 * to come before the Load that reads the file.
 */
#include "AnimTestSupport.h"
#include "support/EngineFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

// A behaviour that templates can name, with a field and per-animator state.
class TaggedBehaviour : public StateMachineBehaviour {
public:
    std::string tag;
    // Starts true, so a behaviour whose state was never entered reads the same as one whose state
    // was left.
    bool isExit = true;
    void OnStateEnter(Animator*, const AnimatorStateInfo&) override { isExit = false; }
    void OnStateExit(Animator*, const AnimatorStateInfo&) override { isExit = true; }
};
// Lets JSON name this type under "behaviours" and fills tag from it; isExit is not listed, as it
// belongs to the running copy. A type without a registration is logged as unknown, like 'Nope'
// below.
REGISTER_STATE_BEHAVIOUR(TaggedBehaviour, tag);

class AnimTemplateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static int counter = 0;
        // The process id keeps parallel runs apart and the counter keeps tests within one process
        // apart, so none sees another's files.
        root_ = std::filesystem::temp_directory_path() /
                ("bulwark-anim-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        previousRoot_ = Resources::root();
        Resources::SetRoot(root_.generic_string());
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        // The error_code overload reports failure without throwing, so the base TearDown still
        // runs if a file cannot be deleted.
        std::filesystem::remove_all(root_, ec);
        EngineTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, ready to be loaded.
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path root_;
    std::string previousRoot_;
};

TEST_F(AnimTemplateTest, AnimatorWithAssetAndInlineClipsPlaysFromATemplate) {
    Write("Anims/Walk.json", R"({ "type": "AnimationClip", "loop": true, "length": 1,
        "curves": [ { "path": "Body", "property": "localPosition.y", "keys": [[0, 0], [1, 1]] } ],
        "events": [ { "time": 0.5, "name": "Step" } ] })");
    Write("Prefabs/Monster.json", R"({ "name": "Monster",
        "components": [
          { "type": "Animator", "defaultState": "Idle",
            "states": [
              { "name": "Idle", "tag": "0", "parameter": "AnimatorState", "equals": 0,
                "clip": { "length": 1, "curves": [ { "path": "Body", "property": "localScale.x",
                          "interpolation": "Constant", "keys": [ {"time": 0, "value": 2} ] } ] },
                "behaviours": [ { "type": "TaggedBehaviour", "tag": "0" } ] },
              { "name": "Walk", "tag": "1", "parameter": "AnimatorState", "equals": 1, "speed": 2,
                "clip": "@Anims/Walk", "behaviours": [ { "type": "TaggedBehaviour", "tag": "1" } ] } ] },
          { "type": "Animation", "clip": "@Anims/Walk", "playAutomatically": false }
        ],
        "children": [ { "name": "Body" } ] })");
    LogCapture log;
    Node* prefab = Resources::Load<Node>("Prefabs/Monster");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << (log.entries().empty() ? "" : log.entries()[0].text);

    Node* a = Instantiate(prefab);
    Node* b = Instantiate(prefab);
    auto* animator = a->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* recorder = a->AddComponent<EventRecorder>();
    ASSERT_EQ(animator->states.size(), 2u);
    // Both "@Anims/Walk" references lead to one shared clip object, not to two equal ones.
    EXPECT_EQ(a->GetComponent<Animation>()->clip.get(), animator->states[1].clip.get());

    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(a->Find("Body")->transform->localScale.x, 2); // the inline clip
    animator->SetInteger("AnimatorState", 1);
    Step(1, 0.25f); // Walk at speed 2: 0.5 into the clip
    EXPECT_FLOAT_EQ(a->Find("Body")->transform->localPosition.y, 0.5f);
    // The step ends exactly on the event's time, 0.5, and that counts as reached.
    EXPECT_EQ(recorder->Count("Step"), 1);

    // Each copy has its own behaviours, with the template's fields.
    auto mine = animator->GetBehaviours<TaggedBehaviour>();
    auto theirs = b->GetComponent<Animator>()->GetBehaviours<TaggedBehaviour>();
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(theirs.size(), 2u);
    EXPECT_NE(mine[1], theirs[1]);
    EXPECT_EQ(mine[1]->tag, "1");
    EXPECT_FALSE(mine[1]->isExit);
    // Only a had its parameter set, so b is still in Idle: its Walk behaviour was never entered
    // and its Idle one was.
    EXPECT_TRUE(theirs[1]->isExit);
    EXPECT_FALSE(theirs[0]->isExit);
}

TEST_F(AnimTemplateTest, ContentErrorsNameTheFileAndField) {
    Write("Anims/Bad.json", R"({ "type": "AnimationClip",
        "curves": [ { "path": "", "property": "position.x", "keys": [[0, 0], [1]] } ] })");
    Write("Prefabs/Bad.json", R"({ "name": "Bad", "components": [ { "type": "Animator",
        "states": [ { "name": "A", "clip": "@Anims/Missing", "behaviours": [ { "type": "Nope" } ] } ] } ] })");
    LogCapture log;
    auto* clip = Resources::Load<AnimationClip>("Anims/Bad");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.Contains("Anims/Bad.json"));
    EXPECT_TRUE(log.Contains("unknown animated property \"position.x\""));
    EXPECT_TRUE(log.Contains("keys[1]"));
    // The one-number key is dropped and the good key stays, in a curve kept even though its
    // property is unknown.
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].keys.size(), 1u);

    // Emptied so that the checks below cannot match messages from the clip.
    log.Clear();
    Node* prefab = Resources::Load<Node>("Prefabs/Bad");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(log.Contains("Anims/Missing"));
    EXPECT_TRUE(log.Contains("unknown state behaviour type 'Nope'"));
    Node* copy = Instantiate(prefab);
    Step(2); // a state without a clip plays without trouble
    EXPECT_TRUE(copy->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("A"));
}
