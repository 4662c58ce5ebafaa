/*
 * Builds a playable battle in memory, so that tests can advance it frame by frame without the
 * shipped battle content. SetUp makes the templates and tables first, publishes the tables through
 * ConfigManager::dict, then prepares managers, camera and pools and enters the battle state last.
 * A test usually arms heroes, calls StartBattle for the scenery and then runs frames until a time
 * or a state is reached. The published tables and templates are raw pointers to objects the
 * fixture owns, so they must outlive whatever in the engine uses them.
 */
#pragma once
// A fresh engine with a small battle built in code: eight heroes, three
// ordinary monsters and a boss with animators whose clips fire the battle's
// events, the flying arrow, the floating number, the health bar and the two
// effects, pooled as the start-up pools them; a scenery with its rampart at
// x = 0, hero slots along z at x = 0 and the monster parent at x = 20; a
// main camera looking down the field; the game in its battle state.
//
// Steps of 1/64 s keep the battle's clocks exact in single precision.
#include "support/EngineFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/AnimationEvent.h"
#include "game/battle/AnimationStateMachineBehaviour.h"
#include "game/battle/BattlePlayWaveState.h"
#include "game/battle/BuffManager.h"
#include "game/battle/HeroComponent.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/PoolEffectComponent.h"
#include "game/battle/RampartComponent.h"
#include "game/battle/SendArrowComponent.h"
#include "game/battle/TextComponent.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/config/General.h"
#include "game/config/HeroConfig.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/SendArrowConfig.h"
#include "game/config/WorldInfoConfig.h"
#include "game/core/GameStateMgr.h"
#include "game/economy/PlayerManager.h"
#include "game/pool/NodePoolManager.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

#include <memory>
#include <string>
#include <vector>

// Tests derive from this class and use its members directly. The unique_ptr members own the tables
// and templates, while camera and world point at components of scene nodes that the fixture does
// not own.
class BattleTest : public EngineTest {
protected:
    static constexpr float kBattleStep = 1.0f / 64.0f;
    static constexpr float kMonsterParentX = 20.0f;

    void SetUp() override {
        EngineTest::SetUp();
        // The resource root is shared by the whole process, so the old value is kept for TearDown
        // to put back.
        previousRoot = Resources::root();
        Resources::SetRoot(BULWARK_TEST_ASSETS); // the windows and the font
        // Has to come before the pools below: they are filled from the tables and templates
        // created here.
        BuildTables();
        Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
        WorldManager::Instance()->Init();
        Node* cam = Node::Create("Main Camera");
        // The tag is what makes Camera::main() find this camera.
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        // Stands 8 units behind the wall and 12 above the ground. The yaw of 90 degrees turns it
        // towards +x, where the monsters appear, and the pitch of 40 tilts it down.
        cam->transform->SetPositionAndRotation(Vector3(-8, 12, 0), Quaternion::Euler(40, 90, 0));
        GameStateMgr::Instance()->CreateWorldCanvas();
        NodePoolManager* pools = NodePoolManager::Instance();
        pools->AddNodePool(PoolType::TextAnimation, lbText.get(), 4);
        pools->AddNodePool(PoolType::ShowEffect, clickEffect.get(), 2);
        pools->AddNodePool(PoolType::ComplexEffect, dieEffect.get(), 2);
        heroes->InitPool(1);
        monsters->InitPool(2);
        sendArrows->InitPool(2);
        Step(1, kBattleStep); // the pools make their copies
        // Entered last, when the managers, the canvas and the pooled copies are in place.
        GameStateMgr::Instance()->SetCurState(GameState::Battle);
    }

    void TearDown() override {
        Engine::Reset(); // the managers go before the tables and templates they point into
        heroes.reset();
        monsters.reset();
        sendArrows.reset();
        worlds.reset();
        general.reset();
        // The templates go after the tables, whose records hold plain pointers to them.
        templates.clear();
        EngineTest::TearDown();
        Resources::SetRoot(previousRoot);
    }

    // ---- content ----

    // Hero i + 1: reach 6, a shot every second, attack 10 + 0 x level, no
    // critical hits, no skill.
    void BuildTables() {
        heroes = std::make_unique<HeroConfig>();
        for (int i = 0; i < 8; ++i) {
            HeroConfigInfo r;
            r.ID = i + 1;
            r.Prefab = HeroTemplate(i + 1);
            r.InitAttack = 10.0f;
            r.AddAttack = 0.0f;
            r.AttackTimes = 1.0f;
            r.AttackRange = 6.0f;
            r.CriticalChance = 0.0f;
            // Has no effect while the critical chance is 0. A test that raises the chance gets
            // double damage from it.
            r.CriticalHitDamage = 2.0f;
            r.SkillConvertLevel = 5.0f;
            r.SkillValue = 0.0f;
            r.SkillType = SkillType::None;
            heroes->tableList.push_back(r);
        }
        // The index is built after the last push_back, when the list is complete and its records
        // no longer move in memory.
        heroes->InitDict();
        // The dictionary gets a plain pointer and the member keeps ownership. The tables below are
        // published in the same way.
        ConfigManager::dict["HeroConfig"] = heroes.get();

        monsters = std::make_unique<MonsterPrefabConfig>();
        // The four records share one build and differ only in ID and node name, so a difference in
        // behaviour between them has to come from the code that uses the ID.
        for (int id = 1; id <= 4; ++id) {
            MonsterPrefabConfigInfo m;
            m.ID = id;
            m.Prefab = MonsterTemplate(id);
            monsters->tableList.push_back(m);
        }
        monsters->InitDict();
        ConfigManager::dict["MonsterPrefabConfig"] = monsters.get();

        sendArrows = std::make_unique<SendArrowConfig>();
        SendArrowConfigInfo a;
        a.ID = 1;
        a.Prefab = ArrowTemplate();
        sendArrows->tableList.push_back(a);
        sendArrows->InitDict();
        ConfigManager::dict["SendArrowConfig"] = sendArrows.get();

        worlds = std::make_unique<WorldInfoConfig>();
        // The records carry only their ID. They need no prefab because StartBattle builds the
        // scenery by hand.
        for (int i = 1; i <= 3; ++i) {
            WorldInfoConfigInfo w;
            w.WorldID = i;
            worlds->tableList.push_back(w);
        }
        worlds->InitDict();
        ConfigManager::dict["WorldInfoConfig"] = worlds.get();

        general = std::make_unique<General>();
        // These three templates stay in members of their own, since SetUp passes them to the pool
        // manager by pointer. The health bar is reached through the General table only and goes
        // through Keep.
        lbText = LbTextTemplate();
        clickEffect = EffectTemplate("ClickEffect");
        dieEffect = EffectTemplate("DieEffect");
        general->LbText = lbText.get();
        general->MonsterProgress = HealthBarTemplate();
        general->ClickEffect = clickEffect.get();
        general->DieEffect = dieEffect.get();
        ConfigManager::dict["General"] = general.get();
    }

    // Takes ownership of a template and returns the plain pointer that the tables store. The
    // pointer stays valid while the vector grows, because growth moves the owning pointers and not
    // the nodes.
    Node* Keep(std::unique_ptr<Node> n) {
        Node* raw = n.get();
        templates.push_back(std::move(n));
        return raw;
    }

    // A state of `value` playing `clip`, tagged for AnimatorInfo.
    static void AddState(Animator* animator, const std::string& name, int value,
                         std::shared_ptr<AnimationClip> clip) {
        // The value is written in three places that have to agree: the condition, the state's tag
        // and the behaviour's tag. For value 2 the state plays when "AnimatorState" is 2, and both
        // tags read "2".
        AnimatorState& s = animator->AddState(name, std::move(clip))
                               .When("AnimatorState", value)
                               .SetTag(std::to_string(value));
        s.AddBehaviour<AnimationStateMachineBehaviour>()->tag = std::to_string(value);
    }
    // Creates a clip with its events given as pairs of time in seconds and name. Without a list
    // the clip fires nothing, as for Idle and Walk.
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                               std::vector<std::pair<float, std::string>> events = {}) {
        auto clip = AnimationClip::Create(name);
        clip->SetLength(length).SetLoop(loop);
        for (auto& [time, event] : events)
            clip->AddEvent(time, event);
        return clip;
    }

    // Idle, Walk (looping), Attack (0.6 s: "Attack" at 0.3, "AttackEnd" at
    // 0.6), Damage (0.2 s: "DamageEnd"), Die (0.5 s: "DieEnd").
    Node* MonsterTemplate(int id) {
        // The root is detached, so the template itself takes no part in the scene and only its
        // copies play. The monster component sits on the root and the animator on a child, as
        // separate nodes.
        auto root = Node::CreateDetached("Monster" + std::to_string(id));
        auto* monster = root->AddComponent<MonsterComponent>();
        Node* model = Node::Create("Model", root->transform);
        auto* animator = model->AddComponent<Animator>();
        AddState(animator, "Idle", 0, Clip("Idle", 1.0f, true));
        AddState(animator, "Walk", 1, Clip("Walk", 0.5f, true));
        // The second event falls exactly on the end of the clip, so the clip has to play out in
        // full before the attack is reported as over.
        AddState(animator, "Attack", 2, Clip("Attack", 0.6f, false, {{0.3f, "Attack"}, {0.6f, "AttackEnd"}}));
        AddState(animator, "Damage", 3, Clip("Damage", 0.2f, false, {{0.2f, "DamageEnd"}}));
        AddState(animator, "Die", 4, Clip("Die", 0.5f, false, {{0.5f, "DieEnd"}}));
        // The relay has to share the node with the animator to pick up the events of its clips.
        model->AddComponent<AnimationEvent>();
        // The hit point and the health bar anchor are empty nodes 0.8 and 1.6 units above the
        // feet. They are children of the root, so they follow the monster but not its model.
        Node* hit = Node::Create("BeAttack", root->transform);
        hit->transform->localPosition = Vector3(0, 0.8f, 0);
        Node* bar = Node::Create("bloodParent", root->transform);
        bar->transform->localPosition = Vector3(0, 1.6f, 0);
        monster->BeAttack = hit;
        monster->bloodParent = bar;
        return Keep(std::move(root));
    }

    // Idle, Attack (1 s: "Attack" at 0.5, "AttackEnd" at 1).
    Node* HeroTemplate(int id) {
        // Built like a monster, but with two states only. Attack has the value 1 here, where a
        // monster has Walk.
        auto root = Node::CreateDetached("Hero" + std::to_string(id));
        auto* hero = root->AddComponent<HeroComponent>();
        Node* model = Node::Create("Model", root->transform);
        auto* animator = model->AddComponent<Animator>();
        AddState(animator, "Idle", 0, Clip("Idle", 1.0f, true));
        AddState(animator, "Attack", 1, Clip("Attack", 1.0f, false, {{0.5f, "Attack"}, {1.0f, "AttackEnd"}}));
        model->AddComponent<AnimationEvent>();
        // Arrows start from this node, 1.2 units above the hero's origin.
        Node* shoot = Node::Create("ShootPos", root->transform);
        shoot->transform->localPosition = Vector3(0, 1.2f, 0);
        hero->sendArrowPos = shoot;
        return Keep(std::move(root));
    }

    // The arrow is a bare component without a model, enough for tests that follow its position and
    // hits.
    Node* ArrowTemplate() {
        auto root = Node::CreateDetached("SendArrow");
        root->AddComponent<SendArrowComponent>();
        return Keep(std::move(root));
    }

    // Returns ownership to the caller instead of using Keep, because lbText holds this template.
    std::unique_ptr<Node> LbTextTemplate() {
        auto root = Node::CreateDetached("LbText");
        auto* number = root->AddComponent<TextComponent>();
        // The label hangs below a node of its own, so the number can be moved without touching the
        // root that the pool hands out.
        Node* move = Node::Create("MoveNode", root->transform);
        Node* label = Node::Create("Text", move->transform);
        label->AddComponent<Text>();
        number->MoveNode = move;
        // Three different colours let a test tell from the label which kind of number was shown.
        number->NormalColor = Color(1, 1, 1, 1);
        number->CriticalColor = Color(1, 0.8f, 0, 1);
        number->RecoverColor = Color(0, 1, 0, 1);
        return root;
    }

    Node* HealthBarTemplate() {
        auto root = Node::CreateDetached("MonsterProgress");
        Node* fill = Node::Create("progress", root->transform);
        fill->AddComponent<Image>();
        return Keep(std::move(root));
    }

    // A short effect that does not loop: 0.2 s of emission plus 0.2 s of particle life, so nothing
    // is left after 0.4 s, or 26 battle frames.
    std::unique_ptr<Node> EffectTemplate(const std::string& name) {
        auto root = Node::CreateDetached(name);
        auto* ps = root->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.2f;
        ps->startLifetime = 0.2f;
        root->AddComponent<PoolEffectComponent>();
        return root;
    }

    // ---- the scenery ----

    // Builds the scenery, binds it to the current world and starts the battle.
    WorldComponent* StartBattle() {
        Node* root = Node::Create("World");
        // The root stays inactive while the scenery is put together, so the components added below
        // do not start before their fields are set.
        root->SetActive(false);
        Node* heroParent = Node::Create("HeroParent", root->transform);
        Node* chainParent = Node::Create("suolianParent", root->transform);
        for (int i = 0; i < 8; ++i) {
            Node* slot = Node::Create("Slot" + std::to_string(i + 1), heroParent->transform);
            Node* pos = Node::Create("Pos", slot->transform);
            // Spreads the heroes evenly about z = 0, 2 units apart: index 0 is at -7, index 3 at
            // -1 and index 7 at 7.
            pos->transform->localPosition = Vector3(0.0f, 1.0f, -7.0f + 2.0f * static_cast<float>(i));
            Node* chainSlot = Node::Create("Slot" + std::to_string(i + 1), chainParent->transform);
            Node::Create("suolian", chainSlot->transform);
        }
        Node* monsterParent = Node::Create("MonsterParent", root->transform);
        monsterParent->transform->localPosition = Vector3(kMonsterParentX, 0, 0);
        Node* wallRoot = Node::Create("Rampart", root->transform);
        Node* wall = Node::Create("wall", wallRoot->transform);
        auto* rampart = wallRoot->AddComponent<RampartComponent>();
        rampart->wall = wall;
        world = root->AddComponent<WorldComponent>();
        world->WatchWidth = 20.0f;
        world->CenterPos = Vector3(8, 0, 0);
        world->WorldPrefabID = 1;
        world->HeroParent = heroParent;
        world->suolianParent = chainParent;
        world->MonsterParent = monsterParent;
        world->rampart = rampart;
        // Activated only now that the world and the rampart are fully wired, and before the world
        // is given its data.
        root->SetActive(true);
        // Needs the world manager that SetUp initialised. The data is loaded first and InitData
        // then works from it.
        world->LoadData(WorldManager::Instance()->CurrentWorldInfo());
        world->InitData();
        return world;
    }

    // ---- shortcuts ----

    static ClientInfo* Client() { return WorldManager::Instance()->ClientInfo(); }
    static HeroInfo* Hero(int id) { return Client()->GetHeroInfo(id); }
    // Unlocks the hero and gives it an arrow; without a level it gets arrow 1. The hero info comes
    // from the client data, so this also works before StartBattle.
    static void Arm(int heroID, int arrowLevel = 1) {
        Hero(heroID)->isUnlockData->SetValue(true);
        Hero(heroID)->SetArrowID(arrowLevel);
    }
    // Null until StartBattle has set the world. State() then answers Init and PlayWave() null, so
    // both can be called at any point of a test.
    BattleFsmSystem* Machine() const { return world ? world->battleFsmSystem.get() : nullptr; }
    BattleState State() const { return Machine() ? Machine()->Id() : BattleState::Init; }
    BattlePlayWaveState* PlayWave() const {
        // The cast is unchecked and relies on the machine keeping a BattlePlayWaveState under this
        // key.
        return Machine() ? static_cast<BattlePlayWaveState*>(Machine()->GetState(BattleState::PlayWave))
                         : nullptr;
    }
    void Battle(int frames) { Step(frames, kBattleStep); }
    // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and runs 19, which is 0.297 s. An
    // event at 0.3 s is then still one frame away.
    void BattleSeconds(float seconds) { Step(static_cast<int>(seconds / kBattleStep + 0.5f), kBattleStep); }
    // Runs frames until the battle is in `state` (at most `maxFrames`).
    bool RunUntil(BattleState target, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && State() != target; ++i)
            Battle(1);
        return State() == target;
    }

    // Takes a monster of record `id` out of its pool for the current wave,
    // aimed at the rampart, `dx` units from the monster parent along x.
    MonsterComponent* SpawnMonster(int id, float dx = 0.0f) {
        MonsterComponent* m = monsters->GetNode(nullptr, id);
        // The offset is added to the position the pool gave the monster. A negative dx brings it
        // closer to the wall, which lies at x = 0.
        m->transform->localPosition = m->transform->localPosition + Vector3(dx, 0, 0);
        // Reads the rampart through the world, so StartBattle has to come first.
        m->SetAttackTarget(world->rampart.get(), WorldManager::Instance()->CurrentWave());
        return m;
    }

    std::unique_ptr<HeroConfig> heroes;
    std::unique_ptr<MonsterPrefabConfig> monsters;
    std::unique_ptr<SendArrowConfig> sendArrows;
    std::unique_ptr<WorldInfoConfig> worlds;
    std::unique_ptr<General> general;
    std::unique_ptr<Node> lbText, clickEffect, dieEffect;
    // Owns the templates passed to Keep: the monsters, the heroes, the arrow and the health bar.
    std::vector<std::unique_ptr<Node>> templates;
    Camera* camera = nullptr;
    // Set by StartBattle and owned by its scene node, so it must not be used after the engine is
    // reset.
    WorldComponent* world = nullptr;
    std::string previousRoot;
};
