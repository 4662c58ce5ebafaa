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
    void CreateWorldCanvas();
    Node* CreateUIWorldCamera();
    void OpenSceneCameraRenderer();
    void CloseSceneCameraRenderer();

    void ShowUIOffice(int64_t endSecTime) override;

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
