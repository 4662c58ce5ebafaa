#pragma once
// The root component of the first scene: prepares the process, starts the
// state machine on its first frame, drives the world while in battle,
// flushes persisted values every frame, and turns the application's moves to
// the background and back into a pause of game time.
#include "game/core/SingletonMonoBehavior.h"

class Canvas;

class GameManager : public SingletonMonoBehavior<GameManager> {
public:
    static inline bool isPause = false;
    Ref<Node> canvas; // the start-up canvas's node, if the scene has one

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool focus) override;

    static void PauseGame();
    static void RecoverGame();
    void OnUpdateManager();
};
