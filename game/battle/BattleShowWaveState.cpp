#include "game/battle/BattleShowWaveState.h"
#include "game/battle/BattleTime.h"

#include "engine/core/Time.h"
#include "game/battle/BattleFsmSystem.h"
#include "game/battle/WorldComponent.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UITip.h"
#include "game/world/WorldManager.h"

void BattleShowWaveState::OnEnterState() {
    WorldComponent* world = fsm->worldComponent;
    if (world && world->MonsterSystem) world->MonsterSystem->Clear();
    UI* ui = UI::Instance();
    ui->ShowForm<UITip>(TipText);
    // Every tenth wave brings its boss.
    const bool boss = WorldManager::Instance()->CurrentWave() % 10 == 0;
    SoundManager::Instance()->PlayerSoundName(boss ? "BossCome" : "WaveStart");
    if (UIPlay* hud = ui->GetForm<UIPlay>(true)) hud->ShowWave();
}

void BattleShowWaveState::OnUpdateState() {
    currentTime += BattleTime::DeltaTime();
    if (currentTime > waitTime) fsm->TransferState(BattleState::PlayWave);
}

void BattleShowWaveState::OnExitState() {
    UI::Instance()->CloseForm<UITip>();
    currentTime = 0.0f;
}
