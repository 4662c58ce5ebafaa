/*
 * Resets monsters and rampart, then checks on entry and on every update whether hero 1 is ready to
 * fight.
 */
#include "game/battle/BattleInitState.h"

#include "game/battle/BattleFsmSystem.h"
#include "game/battle/WorldComponent.h"
#include "game/world/WorldManager.h"

void BattleInitState::OnEnterState() {
    WorldComponent* world = fsm->worldComponent;
    if (world && world->MonsterSystem) world->MonsterSystem->Clear();
    if (world && world->rampart) world->rampart->InitData();
    // Checked after the reset, since it may leave this state at once; a ready battle does not wait
    // a frame.
    CheckStart();
}

void BattleInitState::CheckStart() {
    ClientInfo* client = WorldManager::Instance()->ClientInfo();
    HeroInfo* first = client ? client->GetHeroInfo(1) : nullptr;
    if (first && first->IsUnlock() && first->ArrowID() > 0) fsm->TransferState(BattleState::ShowWave);
}
