/*
 * Runs one world's battle scenery, from the events that steer its battle machine to the frame
 * update that drives it. Awake builds the systems; InitData then creates the machine and
 * initialises those systems without null checks, so Awake has to run first. From there Update
 * steps the machine while the game is in battle. HideWorldInfo drops the machine, after which
 * Update and the restart and finish events do nothing until the next InitData, so the machine
 * pointer doubles as the flag for a running battle.
 */
#include "game/battle/WorldComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/Camera.h"
#include "game/core/GameStateMgr.h"
#include "game/guide/TouchGuideManager.h"
#include "game/ui/UI.h"
#include "game/ui/UILock.h"
#include "game/world/WorldManager.h"

#include <cmath>

REGISTER_COMPONENT(WorldComponent, WatchWidth, CenterPos, WorldPrefabID, HeroParent, suolianParent,
                   MonsterParent, rampart);

void WorldComponent::Awake() {
    DataMonBehaviour::Awake();
    RegEvent<>(EventEnum::Factory_UnlockPlant, [this] {
        if (HeroSystem) HeroSystem->CheckHeroUnlockInfo();
    });
    RegEvent<>(EventEnum::ReStartGame, [this] {
        if (battleFsmSystem) battleFsmSystem->TransferState(BattleState::Init);
    });
    RegEvent<>(EventEnum::ShowLockItem, [] {
        if (::ClientInfo* client = WorldManager::Instance()->ClientInfo())
            if (UILock* lock = UI::Instance()->GetForm<UILock>(true))
                if (CameraIndependent* cell = lock->cell.get()) client->ShowAddItemInfo(cell);
    });
    RegEvent<>(EventEnum::FinishPlayState, [this] {
        if (battleFsmSystem) battleFsmSystem->TransferState(BattleState::NextWave);
    });
    Node* arrows = Node::Create("SendArrowParent", transform);
    SendArrowParent = arrows;
    // The leading :: is needed because the member of the same name hides the class inside this
    // scope.
    HeroSystem = std::make_unique<::HeroSystem>(HeroParent.get(), suolianParent.get());
    MonsterSystem = std::make_unique<::MonsterSystem>(MonsterParent.get());
    SendArrowSystem = std::make_unique<::SendArrowSystem>(arrows);
    CameraSystem = std::make_unique<::CameraSystem>();
}

void WorldComponent::LoadData(WorldInfo* worldInfo) {
    DataMonBehaviour::LoadData(worldInfo);
    if (RampartComponent* wall = rampart.get()) wall->LoadData(WorldManager::Instance()->ClientInfo());
}

void WorldComponent::InitData() {
    // The machine is created before the systems' Init calls, so whatever its creation runs sees
    // them constructed but not yet initialised for this battle.
    battleFsmSystem = BattleFsmSystem::CreateBattleFsmSystem(this);
    WorldManager* worldManager = WorldManager::Instance();
    if (worldManager->CurrentWorldID() == 1)
        if (TouchGuideManager* guide = worldManager->touchGuideManager())
            guide->SetGuideInterfaceInfo(TouchGuideType::TouchPlayMonster, this);
    HeroSystem->Init();
    MonsterSystem->Init();
    SendArrowSystem->Init();
    CameraSystem->Init(WatchWidth, CenterPos);
    // Without a main camera the old value stays, 0 on the first run, and KeepFramed then frames
    // the battle once a camera appears.
    if (Camera* cam = Camera::main()) framedAspect_ = cam->aspect();
}

void WorldComponent::KeepFramed() {
    Camera* cam = Camera::main();
    if (!cam || !CameraSystem || std::abs(cam->aspect() - framedAspect_) < 1e-4f) return;
    CameraSystem->Init(WatchWidth, CenterPos);
    framedAspect_ = cam->aspect();
}

void WorldComponent::HideWorldInfo() {
    battleFsmSystem.reset();
    if (HeroSystem) HeroSystem->Clear();
    if (MonsterSystem) MonsterSystem->Clear();
    if (SendArrowSystem) SendArrowSystem->Clear();
    if (RampartComponent* wall = rampart.get()) wall->HideWorldInfo();
}

void WorldComponent::Update() {
    // Framing is kept up outside the Battle state too, as long as a machine exists.
    if (battleFsmSystem) KeepFramed();
    if (!battleFsmSystem || GameStateMgr::Instance()->CurState() != GameState::Battle) return;
    // Copied before the machine runs, so a transition made inside its Update reaches this field a
    // frame later; CurrentState falls back to it once the machine is gone.
    state = battleFsmSystem->Id();
    battleFsmSystem->Update();
}

void WorldComponent::OnDestroy() {
    if (WorldManager* worldManager = WorldManager::Current())
        if (TouchGuideManager* guide = worldManager->touchGuideManager()) guide->RemoveGuideInterfaceInfo(this);
}

Vector3 WorldComponent::GetStartPos(TouchGuideType guideType) const {
    if (guideType != TouchGuideType::TouchPlayMonster) return Vector3::zero();
    Camera* cam = Camera::main();
    RampartComponent* wall = rampart.get();
    if (!cam || !wall) return Vector3::zero();
    // The 5 units are added in world space before projection, so their length in pixels follows
    // the camera's framing.
    Vector3 pressPos = cam->WorldToScreenPoint(wall->CurrentPos() + Vector3(5.0f, 0.0f, 0.0f));
    pressPos.z = 0.0f;
    return pressPos;
}

bool WorldComponent::CanShowGuide(TouchGuideType guideType) const {
    if (guideType == TouchGuideType::TouchPlayMonster)
        return battleFsmSystem && battleFsmSystem->Id() == BattleState::PlayWave;
    return node->activeInHierarchy();
}
