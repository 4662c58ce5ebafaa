/*
 * Advances the wave on entry, then either celebrates a finished world and stays, or counts down to
 * the next announcement.
 */
#include "game/battle/BattleNextWaveState.h"
#include "game/battle/BattleTime.h"

#include "engine/core/Time.h"
#include "game/battle/BattleFsmSystem.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIVictory.h"
#include "game/world/WorldManager.h"

bool BattleNextWaveState::IsWorldFinished() const {
    int worldID = fsm->worldInfo ? fsm->worldInfo->WorldID : WorldManager::Instance()->CurrentWorldID();
    // World 2 ends with wave 200: at 200 this is false, at 201 true.
    return WorldManager::Instance()->CurrentWave() > 100 * worldID;
}

void BattleNextWaveState::OnEnterState() {
    // Must come first, because IsWorldFinished tests the advanced wave number.
    WorldManager::Instance()->SetNextWave();
    if (IsWorldFinished()) {
        SoundManager::Instance()->PlayerSoundName("Victory");
        UI::Instance()->ShowForm<UIVictory>();
    } else {
        SoundManager::Instance()->PlayerSoundName("WaveClear");
    }
}

void BattleNextWaveState::OnUpdateState() {
    if (IsWorldFinished()) return;
    currentTime += BattleTime::DeltaTime();
    // The part of the frame beyond the three seconds goes to ShowWave, which starts its clock with
    // it.
    if (currentTime > waitTime)
        fsm->TransferState(BattleState::ShowWave, Time::CarryOver(currentTime, waitTime));
}
