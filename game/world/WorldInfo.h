#pragma once
// One world: its id, its record in the world table (which serves ids beyond
// the last record cyclically), and the monsters of the current wave.
#include "game/config/WorldInfoConfigInfo.h"
#include "game/core/LogClass.h"

#include <vector>

class WorldInfo : public LogClass {
public:
    static constexpr int MonsterCount = 12;

    explicit WorldInfo(int worldID);

    int WorldID;
    // The world record, or nullptr when the world table has none.
    const WorldInfoConfigInfo* ConfigInfo = nullptr;

    // The wave's place in this world: 1 to 100 while the wave lies in it, 101
    // once its last wave has been passed.
    int WorldWave() const;
    static int WorldWaveOf(int wave, int worldID) { return wave - 100 * worldID + 100; }

    // The monster record ids of the current wave, in spawn order: twelve
    // ordinary monsters (only monster w in world waves 1 to 3, otherwise
    // each drawn from 1 to 3), then on every tenth world wave one boss, the
    // bosses (records from 4 on) taking turns.
    std::vector<int> GetCurrentWaveMonsterIDList() const;
    // The same for a given world wave and number of monster records.
    static std::vector<int> MonsterIDList(int worldWave, int monsterRecordCount);
};
