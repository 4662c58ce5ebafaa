/*
 * Announces a wave on entry through the tip, a sound, the wave counter and the boss bar, then
 * counts one second down to the fight. The boss id found in the wave's monster list decides both
 * the tip's wording and the bar.
 */
#include "game/battle/BattleShowWaveState.h"
#include "game/battle/BattleTime.h"

#include "engine/core/Time.h"
#include "game/battle/BattleFsmSystem.h"
#include "game/battle/WorldComponent.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/battle/MonsterInfo.h"
#include "game/ui/UIBossBar.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UITip.h"
#include "game/world/WorldManager.h"

void BattleShowWaveState::OnEnterState() {
    // Starts with the time NextWave ran over, or at 0 after a plain transfer from Init.
    currentTime = fsm->carriedTime();
    WorldComponent* world = fsm->worldComponent;
    if (world && world->MonsterSystem) world->MonsterSystem->Clear();
    UI* ui = UI::Instance();
    const int bossID = WaveBossID();
    if (bossID > 0)
        ui->ShowForm<UITip>(TipText, UIBossBar::BossName(bossID));
    else
        ui->ShowForm<UITip>(TipText);
    // Every tenth wave brings its boss.
    const bool boss = WorldManager::Instance()->CurrentWave() % 10 == 0;
    // The sound goes by the wave number, while the tip and the bar go by the monster list.
    SoundManager::Instance()->PlayerSoundName(boss ? "BossCome" : "WaveStart");
    UIPlay* hud = ui->GetForm<UIPlay>(true);
    if (hud) hud->ShowWave();
    ShowBossBar(hud ? hud->bossBar.get() : nullptr, bossID);
}

int BattleShowWaveState::WaveBossID() const {
    // Records above the ordinary three are bosses; a wave holds at most one.
    int bossID = 0;
    // A list of 1, 3, 5 gives 5; a list of 1, 2, 3 gives 0.
    if (fsm->worldInfo)
        for (int id : fsm->worldInfo->GetCurrentWaveMonsterIDList())
            if (id > 3 && id > bossID) bossID = id;
    return bossID;
}

void BattleShowWaveState::ShowBossBar(UIBossBar* bar, int bossID) const {
    if (!bar) return;
    // Hides a bar that an earlier boss wave may have left showing.
    if (bossID == 0) {
        bar->Hide();
        return;
    }
    // The boss has not spawned yet, so a temporary MonsterInfo for this wave supplies its full
    // health.
    bar->ShowBossWave(bossID, MonsterInfo(WorldManager::Instance()->CurrentWave(), true).maxHealth);
}

void BattleShowWaveState::OnUpdateState() {
    currentTime += BattleTime::DeltaTime();
    if (currentTime > waitTime)
        fsm->TransferState(BattleState::PlayWave, Time::CarryOver(currentTime, waitTime));
}

void BattleShowWaveState::OnExitState() {
    UI::Instance()->CloseForm<UITip>();
    currentTime = 0.0f;
}
