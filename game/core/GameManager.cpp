#include "game/core/GameManager.h"

#include "engine/platform/Screen.h"
#include "engine/assets/TypeRegistrar.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/CoDelegator.h"
#include "game/core/EventManager.h"
#include "game/core/GameStateMgr.h"
#include "game/economy/AdManager.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/economy/SpinManager.h"
#include "game/input/TouchScreen.h"
#include "game/save/LocalSave.h"
#include "game/services/SoundManager.h"
#include "game/world/WorldManager.h"

void GameManager::Awake() {
    SingletonMonoBehavior<GameManager>::Awake();
    if (Current() != this) return;
    // Numbers are always parsed and printed in the "en-US" culture (the
    // engine's Format does so). The screen stays awake while the game runs,
    // where the host's platform allows it.
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    if (!node->GetComponent<CoDelegator>()) node->AddComponent<CoDelegator>();
    if (!node->GetComponent<SoundManager>()) node->AddComponent<SoundManager>();
    if (!node->GetComponent<TouchScreen>()) node->AddComponent<TouchScreen>();
    if (!node->GetComponent<AdManager>()) node->AddComponent<AdManager>();
    Scene::DontDestroyOnLoad(node);
}

void GameManager::Start() { GameStateMgr::Instance()->SwitchState(GameState::Loading); }

void GameManager::Update() {
    if (GameStateMgr::Instance()->CurState() == GameState::Battle) OnUpdateManager();
    LocalSave::Instance()->OnUpdate();
}

void GameManager::OnUpdateManager() {
    TouchScreen::Instance()->SetIsStartTime(true);
    FlyGold::FlyGoldMgr::Instance()->OnUpdate();
    WorldManager::Instance()->OnUpdate();
    SpinManager::Instance()->OnUpdate();
}

void GameManager::OnApplicationPause(bool focus) {
    if (focus) {
        Log("切换后台");
        PauseGame();
        EventManager::Instance()->EmitEvent(EventEnum::SwitchBackground);
        // The move to the background commits the store right after this, and
        // a phone may end a background app without another frame: values
        // changed since this frame's flush (a tap's purchase, what the
        // background handlers just recorded) are written now.
        LocalSave::Instance()->OnUpdate();
    } else {
        Log("切换前台");
        RecoverGame();
        EventManager::Instance()->EmitEvent(EventEnum::SwitchForeground);
    }
}

void GameManager::PauseGame() {
    isPause = true;
    Time::timeScale = 0.0f;
}

void GameManager::RecoverGame() {
    isPause = false;
    Time::timeScale = 1.0f;
}

REGISTER_COMPONENT(GameManager, canvas);
