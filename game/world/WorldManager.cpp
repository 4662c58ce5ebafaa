/*
 * Keeps the saved wave as the single source of progress and derives the world, the rewards and the
 * production rate from it. Init builds the objects that depend on the wave. A scene change then
 * runs in steps: ReloadScene swaps the world and requests the battle state, LoadComponent gives
 * the new world to the scene's loader, and StartBattle sets it going. The guide checks read the
 * base and the wave, and store nothing themselves.
 */
#include "game/world/WorldManager.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameStateMgr.h"
#include "game/economy/PlayerManager.h"
#include "game/guide/ComplexGuideManager.h"
#include "game/guide/GuideManager.h"
#include "game/guide/TouchGuideManager.h"

// The wave is bound at once, so the wave arithmetic works before Init.
WorldManager::WorldManager()
    : saveWaveData(std::make_unique<SaveIntData>("WorldInfo_wave", 1, SaveRange<int>{1, MaxWave})) {}

// The store is withdrawn only if it is still this manager's base, so another one installed since
// then stays in place.
WorldManager::~WorldManager() {
    // The gold store goes with the base: nothing may reach it afterwards.
    if (auto* pm = PlayerInfo::PlayerManager::Current();
        pm && clientInfo && pm->Installed() == clientInfo.get())
        pm->ChangeGoldInfo(nullptr);
}

void WorldManager::Init() {
    if (clientInfo) return; // created once
    if (saveWaveData->Data() < 1) saveWaveData->SetValue(1);
    // The world id comes from the wave, so the wave has to be valid before this line.
    currentWorldInfo = std::make_unique<WorldInfo>(CurrentWorldID());
    clientInfo = std::make_unique<::ClientInfo>();
    guideManager_ = std::make_unique<GuideManager>(this);
    complexGuideManager_ = std::make_unique<ComplexGuideManager>(this);
    touchGuideManager_ = std::make_unique<TouchGuideManager>(this);
    PlayerInfo::PlayerManager::Instance()->Init(clientInfo.get());
}

int WorldManager::WorldIDOf(int wave) {
    // Wave 100 still belongs to world 1, and wave 101 opens world 2.
    return Mathf::CeilToInt(static_cast<float>(wave) / 100.0f);
}

void WorldManager::SetNextWave() {
    saveWaveData->SetValue(CurrentWave() + 1);
}

void WorldManager::SetCurrentWave(int wave) {
    saveWaveData->SetValue(wave < 1 ? 1 : wave);
}

void WorldManager::SetFailReSetWave() {
    // From wave 137, in world 2, this goes back to (2 - 1) * 100 + 1 = 101.
    saveWaveData->SetValue((CurrentWorldID() - 1) * 100 + 1);
}

double WorldManager::GetWaveRewardGold() const {
    return WaveRewardGold(CurrentWave());
}

double WorldManager::WaveRewardGold(int wave) {
    // The integer division keeps the factor constant within a world: wave 100 pays 1 * 1000 gold,
    // wave 101 pays 2 * 1010 = 2020.
    float doubling = Mathf::Pow(2.0f, static_cast<float>((wave - 1) / 100));
    return static_cast<double>(doubling * static_cast<float>(wave * 10));
}

double WorldManager::ProduceSpeedSec() {
    return ProduceSpeedSecOf(CurrentWave());
}

double WorldManager::ProduceSpeedSecOf(int wave) {
    float x = static_cast<float>(wave - 1);
    // For wave 101, x is 100: steps is 10 + 5 = 15 and growth is 1.5, which gives 15 * 1.5 / 10 =
    // 2.25.
    float steps = static_cast<float>(static_cast<int>(x / 10.0f) + 5);
    float growth = Mathf::Pow(1.5f, static_cast<float>(static_cast<int>(x / 100.0f)));
    return static_cast<double>(steps * growth / 10.0f);
}

void WorldManager::ReloadScene() {
    previousWorldInfo = std::move(currentWorldInfo);
    currentWorldInfo = std::make_unique<WorldInfo>(CurrentWorldID());
    GameStateMgr::Instance()->SwitchState(GameState::LoadBattle);
}

void WorldManager::LoadComponent() {
    ::LoadComponent* loader = FindObjectOfType<::LoadComponent>();
    if (!loader) {
        Node* battle = Node::Create("Battle");
        loader = battle->AddComponent<::LoadComponent>();
    }
    loadComponent = loader;
    loader->LoadData(this, currentWorldInfo.get());
    previousWorldInfo.reset();
}

void WorldManager::StartBattle() {
    loadComponent.InitData();
}

void WorldManager::OnUpdate() {
    // These objects are null until Init has run, so an earlier update passes over them.
    if (clientInfo) clientInfo->OnUpdate();
    if (guideManager_) guideManager_->OnUpdate();
    if (complexGuideManager_) complexGuideManager_->OnUpdate();
    if (touchGuideManager_) touchGuideManager_->OnUpdate();
}

bool WorldManager::CheckGuideComplete(GuideType guideType) const {
    if (!clientInfo) return false;
    switch (guideType) {
    case GuideType::AddArrow:
        // One occupied seat is enough.
        for (const auto& seat : clientInfo->posInfoList)
            if (!seat->IsNullPos()) return true;
        return false;
    case GuideType::AddHeroArrow: {
        HeroInfo* hero = clientInfo->GetHeroInfo(1);
        return hero && hero->ArrowID() > 0;
    }
    default:
        return false;
    }
}

bool WorldManager::CheckGuideComplete(ComplexGuideType) const {
    return clientInfo && clientInfo->GetMaxLevelArrowID() > 1;
}

bool WorldManager::CheckGuideComplete(TouchGuideType) const {
    return CurrentWave() > 2;
}

bool WorldManager::IsCanEnterNextGuideType(GuideType) const {
    return true;
}
bool WorldManager::IsCanEnterNextGuideType(ComplexGuideType) const {
    return true;
}
bool WorldManager::IsCanEnterNextGuideType(TouchGuideType) const {
    return CurrentWave() > 2;
}

void WorldManager::GM_AddWave(int wave) {
    // SetCurrentWave also bounds a negative amount: -10 at wave 5 stores wave 1. The wave is
    // stored before the event goes out, so listeners that read it get the new value.
    SetCurrentWave(CurrentWave() + wave);
    EventManager::Instance()->EmitEvent(EventEnum::FinishPlayState);
}
