/*
 * Drives the game from start-up into battle as a chain of states. SwitchState records the new
 * state, announces it on the event bus and runs its entry action, and that action moves the chain
 * on. Loading and LoadBattle do so from a routine after a short wait, while the states between
 * them call Advance directly and so run nested inside one call. The order matters: the
 * configuration is loaded before the managers and pools that read it, and the battle windows are
 * made before StartBattle shows them.
 */
#include "game/core/GameStateMgr.h"

#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BuffManager.h"
#include "game/battle/FollowCamera.h"
#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/SendArrowConfig.h"
#include "game/core/CoDelegator.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ResolutionManager.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/economy/OffLineManager.h"
#include "game/economy/SpinManager.h"
#include "game/pool/NodePoolManager.h"
#include "game/services/Haptics.h"
#include "game/ui/UI.h"
#include "game/ui/Windows.h"
#include "game/ui/WorldCanvas.h"
#include "game/world/WorldManager.h"

// Stores the value before emitting, so a handler that asks CurState() already gets the new state.
// Setting the current state again emits nothing.
void GameStateMgr::SetCurState(GameState value) {
    if (value == curState) return;
    curState = value;
    EventManager::Instance()->EmitEvent(EventEnum::GameStateChange);
}

// `preState` is saved before the change, so handlers of the change event can read both states. The
// event goes out before the entry action runs. That action may switch further before returning:
// SwitchState(InitManger) comes back with the machine already in LoadBattle, having passed through
// LoadAsset, Login and Main.
void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) Log("当前游戏状态state:" + EnumName(state) + "已经是这个状态不需要替换");
    preState = curState;
    SetCurState(state);
    switch (curState) {
    case GameState::None: break;
    case GameState::Loading: LoadConfig(); break;
    case GameState::InitManger: InitManager(); break;
    case GameState::LoadAsset: LoadAsset(); break;
    case GameState::Login: LoadLoginScene(); break;
    case GameState::Main: LoadMainScene(); break;
    case GameState::LoadBattle: LoadBattleScene(); break;
    case GameState::Battle: StartBattle(); break;
    default: ErrLog("位置状态:" + EnumName(curState) + " 没有被使用"); break;
    }
}

// Relies on the enumerators being consecutive and in walk order: InitManger (2) leads to LoadAsset
// (3). It belongs at the end of an entry action, since the next state's action runs inside this
// call and anything after it would run late. A state inserted into GameState becomes part of the
// walk.
void GameStateMgr::Advance() { SwitchState(static_cast<GameState>(static_cast<int>(curState) + 1)); }

namespace {
// The world canvas has to exist before OpenSceneCameraRenderer, which finds the UI world camera
// through it. The loading window is shown before the start-up canvas is destroyed.
Routine LoadingRoutine(GameStateMgr* mgr) {
    mgr->CreateUI();
    mgr->CreateWorldCanvas();
    mgr->OpenSceneCameraRenderer();
    UI::Instance()->ShowForm<UILoading>();
    if (GameManager* gm = GameManager::Current()) {
        if (Node* c = gm->canvas.get()) Object::Destroy(c);
    }
    // Suspends between showing the loading window and loading the tables, so the window can be
    // drawn first.
    co_await WaitForSeconds(0.1f);
    ConfigManager::Instance()->LoadConfig();
    mgr->SwitchState(GameState::InitManger);
}

// Loads the world's components now; their InitData follows in StartBattle, after the wait.
Routine LoadBattleRoutine(GameStateMgr* mgr) {
    UI::Instance()->ShowForm<UILoading>();
    WorldManager::Instance()->LoadComponent();
    co_await WaitForSeconds(0.1f);
    mgr->SwitchState(GameState::Battle);
}
} // namespace

void GameStateMgr::LoadConfig() {
    Log("LoadConfig");
    CoDelegator::Coroutine(LoadingRoutine(this), "LoadConfig");
}

// Can be called again: the name given to the UI node is also the search key, so a later call finds
// that node, and "EventSystem" is added only when the root has no such child.
void GameStateMgr::CreateUI() {
    Node* root = Node::FindInScene("----------UI---------");
    if (!root) {
        UI* ui = UI::Instance();
        root = ui->node;
        root->name = "----------UI---------";
    }
    if (!root->Find("EventSystem")) Node::Create("EventSystem", root->transform);
}

void GameStateMgr::CreateWorldCanvas() {
    // The existing WorldCanvas is the guard against a second canvas and a second camera.
    if (WorldCanvas::Current()) return;
    Node* n = Node::Create("worldCanvas");
    // The UI world camera draws only this layer, so the canvas would not appear on another one.
    n->layer = LayerMask::NameToLayer("UI");
    Scene::DontDestroyOnLoad(n);
    n->AddComponent<RectTransform>();
    Canvas* canvas = n->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = CreateUIWorldCamera();
    n->AddComponent<WorldCanvas>(); // takes the canvas and its camera
}

Camera* GameStateMgr::CreateUIWorldCamera() {
    Node* n = Node::Create("uiWorldCamera");
    Camera* cam = n->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = LayerMask::GetMask({"UI"});
    cam->depth = 0.0f;
    // Without a main camera the new camera is still made, but stays unparented.
    if (Camera* main = Camera::main()) n->transform->SetParent(main->transform, false);
    n->AddComponent<FollowCamera>();
    return cam;
}

namespace {
// Null until CreateWorldCanvas has run, so both functions below check the result.
Camera* UIWorldCamera() {
    WorldCanvas* world = WorldCanvas::Current();
    return world ? world->ShowCamera.get() : nullptr;
}
} // namespace

// Gives the two cameras complementary masks, so no layer is drawn by both. If "UI" were layer 5,
// `ui` would be 1 << 5 = 32 and the main camera would get every bit except that one.
void GameStateMgr::OpenSceneCameraRenderer() {
    const int ui = LayerMask::GetMask({"UI"});
    if (Camera* main = Camera::main()) main->cullingMask = ~ui;
    if (Camera* cam = UIWorldCamera()) cam->cullingMask = ui;
}

// Nothing needs saving here, because OpenSceneCameraRenderer works out both masks afresh.
void GameStateMgr::CloseSceneCameraRenderer() {
    if (Camera* main = Camera::main()) main->cullingMask = 0;
    if (Camera* cam = UIWorldCamera()) cam->cullingMask = 0;
}

// The world is initialised first because the offline, fly-gold and spin managers are handed it,
// and fly-gold also takes its client info. This object is passed to OffLineManager as the
// IOfflineInterface that can open the offline window.
void GameStateMgr::InitManager() {
    Log("InitManager");
    GameHaptics::Init();
    Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
    WorldManager* world = WorldManager::Instance();
    world->Init();
    Offline::OffLineManager::Instance()->Init(this, world);
    FlyGold::FlyGoldMgr::Instance()->Init(world->GetClientInfo(), world,
                                 {FlyRewardType::Coin, FlyRewardType::Speed, FlyRewardType::Boost, FlyRewardType::AutoCollect});
    SpinManager::Instance()->Init(world);
    Advance();
}

void GameStateMgr::LoadAsset() {
    Log("LoadAsset");
    CreatePools();
    UI::Instance()->CreateForm<UIMessage>();
    Advance();
}

// Needs the configuration loaded, since the prefabs come from its tables. Each table is checked
// separately, so a missing one costs only its own pools.
void GameStateMgr::CreatePools() {
    NodePoolManager* pools = NodePoolManager::Instance();
    General* general = ConfigManager::Instance()->general();
    // Without General (reported by the configuration load) its pools are
    // left out rather than made empty.
    if (general) {
        pools->AddNodePool(PoolType::TextAnimation, general->LbText.get(), 50);
        pools->AddNodePool(PoolType::Finger, general->Finger.get(), 4);
    }
    if (auto* arrows = ConfigManager::GetConfig<ArrowConfig>()) arrows->InitPool(12);
    if (auto* heroes = ConfigManager::GetConfig<HeroConfig>()) heroes->InitPool(2);
    if (auto* monsters = ConfigManager::GetConfig<MonsterPrefabConfig>()) monsters->InitPool(12);
    if (auto* sendArrows = ConfigManager::GetConfig<SendArrowConfig>()) sendArrows->InitPool(16);
    if (general) {
        pools->AddNodePool(PoolType::ShowEffect, general->ClickEffect.get(), 10);
        pools->AddNodePool(PoolType::ComplexEffect, general->DieEffect.get(), 12);
    }
}

// Has no loading of its own: it keeps the loading window up and moves on within the same call, as
// LoadMainScene does.
void GameStateMgr::LoadLoginScene() {
    Log("LoadLoginScene");
    UI::Instance()->ShowForm<UILoading>();
    Advance();
}

void GameStateMgr::LoadMainScene() {
    Log("LoadMainScene");
    UI::Instance()->ShowForm<UILoading>();
    Advance();
}

void GameStateMgr::LoadBattleScene() {
    Log("LoadBattleScene");
    // Made before the routine starts, so the windows exist by the time StartBattle shows them.
    CreateBattleForms();
    CoDelegator::Coroutine(LoadBattleRoutine(this), "LoadBattleScene");
}

void GameStateMgr::CreateBattleForms() {
    UI* ui = UI::Instance();
    ui->CreateForm<UIPlay>();
    ui->CreateForm<UIEffect>();
    ui->CreateForm<UIHeroInfo>();
    ui->CreateForm<UILock>();
    ui->CreateForm<FlyGold::UIFlyReward>();
    ui->CreateForm<Offline::UIOffline2>();
    ui->CreateForm<UIStore>();
}

// The state is already Battle here, but all of this runs in one call, so InitData is done before
// GameManager::Update next sees that state and starts updating the world.
void GameStateMgr::StartBattle() {
    UI* ui = UI::Instance();
    ui->CloseForm<UILoading>();
    ui->ShowForm<UIEffect>();
    ui->ShowForm<UIPlay>();
    ui->ShowForm<FlyGold::UIFlyGoldGif>();
    WorldManager::Instance()->loadComponent.InitData();
    Offline::OffLineManager::Instance()->CheckOfflineInfo();
    ResolutionManager::Instance()->isStartCheck = true;
}

void GameStateMgr::ShowUIOffice(int64_t endSecTime) {
    UI::Instance()->ShowForm<Offline::UIOffline2>(endSecTime);
}
