#pragma once
// The wave is fought. Monsters of the wave's list spawn every 0.5 s (the
// first 0.5 s in); living ones are updated from the last to the first, dead
// ones are removed and paid for; heroes are updated and, when ready and
// without a living target, choose one and shoot at once. The wave ends when
// nothing is left to spawn or fight (NextWave, in the frame of the last
// kill's removal), or when the base's health is gone (End). The spawn clock
// starts with whatever the announcement's last frame ran past its second.
// A tap on the battlefield hits the monster nearest its goal line.
#include "engine/math/Vector.h"
#include "game/battle/BaseStateMachine.h"
#include "game/battle/BattleState.h"
#include "game/battle/MonsterComponent.h"
#include "game/core/EventFunAdapter.h"

#include <memory>
#include <vector>

class BattleFsmSystem;

class BattlePlayWaveState : public BaseStateMachine<BattleState, BattleFsmSystem> {
public:
    static constexpr float generalMonsterTimes = 0.5f;

    explicit BattlePlayWaveState(BattleFsmSystem* machine);

    std::vector<int> waveMonsterIDList;                  // still to spawn, front first
    std::vector<Ref<MonsterComponent>> aliveMonsterList; // spawned, not yet removed, in spawn order
    float currentTime = 0.0f;                            // spawn clock
    std::unique_ptr<EventFunAdapter<Vector3>> eventFunAdapter;

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;

    // The tap on the battlefield (the position plays no part).
    void OnTouchStart(Vector3 touchPos);

private:
    void SpawnNext();
    void PayFor(MonsterComponent* monster);
};
