#include "game/battle/BattleEndState.h"

#include "game/battle/BattleFsmSystem.h"
#include "game/battle/WorldComponent.h"
#include "game/ui/UI.h"
#include "game/ui/UIFail.h"
#include "game/world/WorldManager.h"

void BattleEndState::OnEnterState() {
    WorldManager* world = WorldManager::Instance();
    UI::Instance()->ShowForm<UIFail>(world->CurrentWave());
    world->SetFailReSetWave();
    WorldComponent* owner = fsm->worldComponent;
    if (owner && owner->rampart) owner->rampart->StopRecovery();
}
