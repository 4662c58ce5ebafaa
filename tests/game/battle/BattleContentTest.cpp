// The battle's shipped content: the battle scene, the world sceneries, the
// monster, hero and flying-arrow templates and their clips, loaded as the
// game loads them, and a wave played with them from start to end.
#include "support/EngineFixture.h"
#include "support/ShippedBattle.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/battle/AnimationEvent.h"
#include "game/battle/AnimationStateMachineBehaviour.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/CameraSystem.h"
#include "game/battle/HeroComponent.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/SendArrowComponent.h"
#include "game/battle/TextComponent.h"
#include "game/battle/WorldComponent.h"
#include "game/config/HeroConfig.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/WorldInfoConfig.h"
#include "game/world/WorldManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {
// The names of the events the clip of a state fires.
std::set<std::string> EventsOf(const AnimatorState& s) {
    // The set drops order and repeats, so a caller's comparison is about which names occur. A
    // state without a clip gives an empty set.
    std::set<std::string> out;
    if (AnimationClip* clip = s.clip.get())
        for (const auto& e : clip->events)
            out.insert(e.name);
    return out;
}

// The state of `value` on the animator, checked to be tagged for AnimatorInfo.
const AnimatorState* TaggedState(const Animator* a, int value) {
    // A state counts only if two things agree: its condition compares "AnimatorState" with the
    // value, and one of its behaviours has a tag that reads as the same number. A state for value
    // 2 tagged "3" is passed over, and null is returned if no other state fits.
    for (const AnimatorState& s : a->states) {
        if (s.parameter != "AnimatorState" || s.equals != value) continue;
        for (const auto& b : s.behaviours)
            if (auto* tagged = dynamic_cast<AnimationStateMachineBehaviour*>(b.get())) {
                int tag = -1;
                if (tagged->TagValue(tag) && tag == value) return &s;
            }
    }
    return nullptr;
}

// Joins the boxes of the renderers under the root into one. The first box replaces the default one
// instead of being merged with it, so the default cannot stretch the result. Without renderers the
// default box is returned.
Bounds ModelBounds(Node* root) {
    Bounds b;
    bool first = true;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        if (first)
            b = r->bounds();
        else
            b.Encapsulate(r->bounds());
        first = false;
    }
    return b;
}
} // namespace

// Adds to the engine fixture a way to start the real battle, for the tests that need more than
// loaded templates.
class BattleContentTest : public EngineTest {
protected:
    // The battle started from the shipped content at `wave` as the start-up
    // starts it, the heroes armed with `arrowLevel`, the field without the
    // battle screen.
    WorldComponent* StartShippedBattle(int wave, int arrowLevel) {
        ShippedBattle::Options options;
        options.wave = wave;
        options.arrowLevel = arrowLevel;
        options.screen = false;
        // The start-up needs engine frames while it runs, and this callback lets it advance them
        // through the fixture's own Step.
        const auto frame = [this] { Step(1); };
        std::string why;
        WorldComponent* world = ShippedBattle::Start(options, frame, why);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // only recorded here with its reason. Callers must assert on the returned pointer before
        // they use it.
        EXPECT_NE(world, nullptr) << why;
        return world;
    }
};

TEST_F(BattleContentTest, MonsterTemplatesCarryTheirRigClipsAndEvents) {
    auto* table = Resources::Load<MonsterPrefabConfig>("Config/MonsterPrefabConfig");
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->tableList.size(), 4u) << "three ordinary monsters and at least one boss";
    // Holds the height of the tallest ordinary monster met so far. The boss check relies on
    // records 1 to 3 standing before the bosses in the table; a boss listed first would be
    // compared with zero.
    float ordinaryHeight = 0.0f;
    for (const MonsterPrefabConfigInfo& record : table->tableList) {
        SCOPED_TRACE("monster " + std::to_string(record.ID));
        // A new capture for each record ties a logged message to the template that caused it. It
        // opens before the copy is made and is read after one frame, so messages from both count,
        // and a single entry of whatever kind fails the test.
        LogCapture log;
        Node* copy = Instantiate(record.Prefab.get());
        Step(1);
        for (const auto& e : log.entries())
            ADD_FAILURE() << e.text;
        auto* monster = copy->GetComponent<MonsterComponent>();
        // Fatal, because the lines below dereference the component. The same holds for the
        // animator check further down.
        ASSERT_NE(monster, nullptr);
        EXPECT_TRUE(monster->BeAttack && monster->bloodParent && monster->BeAttackEffect);
        EXPECT_FALSE(monster->BeAttackEffect->playOnAwake);
        ASSERT_TRUE(monster->animator);
        EXPECT_TRUE(monster->animator->node->GetComponent<AnimationEvent>()) << "events reach the monster";
        const char* names[] = {"Idle", "Walk", "Attack", "Damage", "Die"};
        for (int v = 0; v < 5; ++v)
            EXPECT_NE(TaggedState(monster->animator.get(), v), nullptr) << names[v];
        // Pairs a state's value with the full set of names its clip must fire. The sets are
        // compared for equality, so an extra event fails just as a missing one does.
        struct Clip {
            int state;
            std::set<std::string> events;
        };
        for (const auto& [v, events] :
             {Clip{2, {"Attack", "AttackEnd"}}, Clip{3, {"DamageEnd"}}, Clip{4, {"DieEnd"}}}) {
            // A missing state was already reported by the loop above, so it is skipped here
            // instead of being dereferenced.
            if (const AnimatorState* s = TaggedState(monster->animator.get(), v)) {
                EXPECT_EQ(EventsOf(*s), events) << names[v];
            }
        }
        EXPECT_EQ(copy->transform->localScale, Vector3::one()) << "the hit squash works on the root's scale";
        float height = ModelBounds(copy).size().y;
        if (record.ID <= 3) {
            ordinaryHeight = std::max(ordinaryHeight, height);
        } else {
            // With a tallest ordinary monster of 2 units, a boss has to be higher than 3.
            EXPECT_GT(height, 1.5f * ordinaryHeight) << "bosses are clearly larger";
        }
        // The copy goes before the next record is instantiated, so the next frame and its log
        // concern one template alone.
        Object::DestroyImmediate(copy);
    }
}

TEST_F(BattleContentTest, HeroTemplatesShootOnTheirAttackClip) {
    auto* table = Resources::Load<HeroConfig>("Config/HeroConfig");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->tableList.size(), 8u);
    // Equal looks collapse into one entry, so eight entries at the end mean that no two heroes
    // look alike.
    std::set<std::string> looks;
    for (const HeroConfigInfo& record : table->tableList) {
        SCOPED_TRACE("hero " + std::to_string(record.ID));
        LogCapture log;
        Node* copy = Instantiate(record.Prefab.get());
        Step(1);
        for (const auto& e : log.entries())
            ADD_FAILURE() << e.text;
        auto* hero = copy->GetComponent<HeroComponent>();
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(hero->sendArrowPos && hero->EquipEffect);
        EXPECT_FALSE(hero->EquipEffect->playOnAwake);
        ASSERT_TRUE(hero->animator);
        EXPECT_TRUE(hero->animator->node->GetComponent<AnimationEvent>());
        EXPECT_NE(TaggedState(hero->animator.get(), 0), nullptr);
        // Value 1 is the attack state for heroes, while for monsters it is 2. The two kinds number
        // their states differently although they share the parameter name.
        const AnimatorState* attack = TaggedState(hero->animator.get(), 1);
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(EventsOf(*attack), (std::set<std::string>{"Attack", "AttackEnd"}));
        // Distinct heroes: the colours of their parts differ.
        std::string look;
        // Builds a text from the red and green of each part in renderer order, scaled to 0..255
        // and cut to whole numbers: red 1.0 and green 0.5 add "255127". Blue does not enter it, so
        // heroes need to differ in red or green.
        for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>())
            look += std::to_string(static_cast<int>(r->color.r * 255)) +
                    std::to_string(static_cast<int>(r->color.g * 255));
        looks.insert(look);
        Object::DestroyImmediate(copy);
    }
    EXPECT_EQ(looks.size(), 8u);
}

TEST_F(BattleContentTest, EverySceneryFramesEverySpawnPositionAndCarriesItsSlots) {
    // Building the scene supplies the main camera that the loop below reuses for each scenery.
    ASSERT_TRUE(SceneAssets::Build("Battle"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* table = Resources::Load<WorldInfoConfig>("Config/WorldInfoConfig");
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->tableList.size(), 3u);
    for (const WorldInfoConfigInfo& record : table->tableList) {
        SCOPED_TRACE("world " + std::to_string(record.WorldID));
        ASSERT_TRUE(record.WorldPrefab);
        // The checks read the prefab itself and make no copy, so the positions used below are the
        // ones stored in the content.
        auto* world = record.WorldPrefab->GetComponent<WorldComponent>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->WorldPrefabID, record.WorldID);
        ASSERT_TRUE(world->HeroParent && world->suolianParent && world->MonsterParent && world->rampart);
        EXPECT_TRUE(world->rampart->wall && world->rampart->recoveryEffect && world->rampart->buffEffect);
        // One hero slot and one chain slot for each of the eight heroes. The counts are fatal
        // because the loop below indexes the children by number.
        ASSERT_EQ(world->HeroParent->transform->childCount(), 8);
        ASSERT_EQ(world->suolianParent->transform->childCount(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_GT(world->HeroParent->transform->GetChild(i)->childCount(), 0) << "slot " << i;
            EXPECT_NE(world->suolianParent->transform->GetChild(i)->Find("suolian"), nullptr) << "slot " << i;
        }
        // Moves the shared camera to fit this scenery's width and centre. It has to come before
        // the viewport checks, which would otherwise use the framing of the previous world.
        CameraSystem::Frame(cam, world->WatchWidth, world->CenterPos);
        Vector3 spawn = world->MonsterParent->transform->position();
        // Samples six points around the spawn position: both ends and the middle of a strip 16
        // units wide, each at ground level and 2 units up to allow for a monster's height.
        for (float z : {-8.0f, 0.0f, 8.0f})
            for (float y : {0.0f, 2.0f}) {
                // In view, and below the battle screen's top bar (the top 12 %).
                Vector3 v = cam->WorldToViewportPoint(spawn + Vector3(0, y, z));
                // Viewport coordinates run from 0 to 1 starting at the lower left, and z is the
                // distance in front of the camera. A point behind the camera could still give a
                // plausible x and y, hence the test on z.
                EXPECT_TRUE(v.x > 0.02f && v.x < 0.98f && v.y > 0.5f && v.y < 0.88f && v.z > 0.0f)
                    << "spawn z " << z << " y " << y << " at viewport " << v.x << ", " << v.y;
            }
        // The rampart is the near edge of the field, just above the board
        // that fills the lower 42 % of the battle screen.
        Vector3 wall = cam->WorldToViewportPoint(world->rampart->CurrentPos());
        EXPECT_GT(wall.y, 0.42f);
        EXPECT_LT(wall.y, 0.55f);
    }
}

TEST_F(BattleContentTest, AWindowOfAnotherShapeKeepsTheWholeWallInView) {
    // Set before the battle starts, so that the first framing is made for an aspect of 450 / 800 =
    // 0.5625.
    Screen::SetResolution(450, 800);
    WorldComponent* world = StartShippedBattle(1, 1);
    ASSERT_NE(world, nullptr);
    Step(2);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Narrower and wider than the window the battle was framed in.
    for (auto [w, h] : {std::pair{400, 900}, std::pair{600, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetResolution(w, h);
        // The frame gives the battle the chance to notice the new size and move the camera.
        Step(1);
        // The expected distance is worked out again from the camera's present aspect, so a camera
        // left at its old place fails the comparison.
        const float d = CameraSystem::FramingDistance(world->WatchWidth, cam->aspect(), cam->fieldOfView);
        EXPECT_NEAR(Vector3::Distance(cam->transform->position(), world->CenterPos), d, 1e-3f);
        // Only the first and the last slot are looked at, as the two ends of the row of heroes.
        for (int slot : {0, 7}) {
            Vector3 v = cam->WorldToViewportPoint(world->HeroParent->transform->GetChild(slot)->position());
            EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f) << "hero slot " << slot + 1 << " at viewport x " << v.x;
        }
    }
}

TEST_F(BattleContentTest, AWaveIsFoughtToItsEndWithTheShippedContent) {
    // Opened before the start-up, so messages logged while the content loads are checked as well.
    LogCapture log;
    WorldComponent* world = StartShippedBattle(3, 6);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->battleFsmSystem, nullptr);
    EXPECT_EQ(world->HeroSystem->heroComponentDict.size(), 8u);
    int arrowsSeen = 0, numbersSeen = 0;
    // Ends as soon as the wave number is no longer 3, or after 3600 frames. A battle that gets
    // stuck therefore fails at the check below instead of running forever.
    for (int frame = 0; frame < 60 * 60 && WorldManager::Instance()->CurrentWave() == 3; ++frame) {
        Step(1);
        // Keeps the largest number present at one time, not a total. Arrows and floating numbers
        // come and go, so looking only after the loop could miss them.
        arrowsSeen = std::max(arrowsSeen, static_cast<int>(FindObjectsOfType<SendArrowComponent>().size()));
        numbersSeen = std::max(numbersSeen, static_cast<int>(FindObjectsOfType<TextComponent>().size()));
    }
    EXPECT_EQ(WorldManager::Instance()->CurrentWave(), 4) << "the heroes cleared the wave";
    EXPECT_GT(arrowsSeen, 0);
    EXPECT_GT(numbersSeen, 0);
    // The rampart has to survive too: the wave must be won with health left on the wall.
    EXPECT_GT(world->rampart->Data->CurrentHealth, 0.0f);
    for (const auto& e : log.entries()) {
        // Only messages that name the battle's assets or come from the animator count as failures
        // here. Other entries are ignored.
        bool ours = e.text.find("Prefabs/") != std::string::npos ||
                    e.text.find("Anims/") != std::string::npos ||
                    e.text.find("Scenes/Battle") != std::string::npos ||
                    e.text.find("[Animator]") != std::string::npos;
        if (ours) ADD_FAILURE() << e.text;
    }
}
