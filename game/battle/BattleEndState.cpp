/*
 * Opens the defeat window, resets the wave and stops the rampart's recovery, with a flag that
 * leaves the restart to the next update if no window appeared.
 */
#include "game/battle/BattleEndState.h"

#include "game/battle/BattleFsmSystem.h"
#include "game/battle/WorldComponent.h"
#include "game/ui/UI.h"
#include "game/ui/UIFail.h"
#include "game/world/WorldManager.h"

void BattleEndState::OnEnterState() {
    WorldManager* world = WorldManager::Instance();
    // Comes before SetFailReSetWave, so the window receives the wave that was lost.
    const bool shown = UI::Instance()->ShowForm<UIFail>(world->CurrentWave()) != nullptr;
    world->SetFailReSetWave();
    WorldComponent* owner = fsm->worldComponent;
    if (owner && owner->rampart) owner->rampart->StopRecovery();
    restartUnasked_ = !shown;
    if (!shown) ErrLog("the defeat window cannot be shown; the world starts again from its first wave");
}

void BattleEndState::OnUpdateState() {
    if (!restartUnasked_) return;
    // Cleared first, so each failed entry asks for one restart.
    restartUnasked_ = false;
    UIFail::RestartWithoutAdvert();
}
