#pragma once
// The game state machine: the start-up walk from Loading to Battle, each
// state's entry action run by SwitchState, and the world reload.
#include "game/core/GameState.h"
#include "game/core/Singleton.h"
#include "game/economy/IOfflineInterface.h"

class Camera;
class Node;

class GameStateMgr : public Singleton<GameStateMgr>, public IOfflineInterface {
public:
    GameState CurState() const { return curState; }
    void SetCurState(GameState value);
    GameState PreState() const { return preState; }

    // The only way to change state.
    void SwitchState(GameState state);

    void CreateUI();
    // The world-space canvas "worldCanvas" for labels in the 3D world (health
    // bars, damage numbers): on the "UI" layer, drawn by the UI world camera.
    void CreateWorldCanvas();
    // "uiWorldCamera", a child of the main camera that follows it: it clears
    // depth only and draws the "UI" layer, so the world's labels are drawn
    // over the 3D scene instead of being hidden by what stands in front.
    Camera* CreateUIWorldCamera();
    // The main camera draws every layer but "UI", the UI world camera only
    // "UI"; Close: both draw nothing.
    void OpenSceneCameraRenderer();
    void CloseSceneCameraRenderer();

    void ShowUIOffice(int64_t endSecTime) override;

    // What the start-up makes on its way (LoadAsset: the object pools;
    // LoadBattle: the battle windows, made but not shown), for tools that
    // build a battle without walking the states.
    void CreatePools();
    void CreateBattleForms();

private:
    void LoadConfig();
    void InitManager();
    void LoadAsset();
    void LoadLoginScene();
    void LoadMainScene();
    void LoadBattleScene();
    void StartBattle();
    void Advance();

    GameState curState = GameState::None;
    GameState preState = GameState::None;
};
