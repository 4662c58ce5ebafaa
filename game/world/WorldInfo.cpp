/*
 * Ties a world id to its table record and works out which monsters the current wave brings. The
 * wave is not stored here: WorldWave asks the WorldManager singleton on each call, so the answer
 * follows the saved wave. GetCurrentWaveMonsterIDList adds the size of the monster table and
 * leaves the choice to MonsterIDList.
 */
#include "game/world/WorldInfo.h"

#include "engine/core/Random.h"
#include "game/config/ConfigManager.h"
#include "game/config/MonsterPrefabConfig.h"
#include "game/config/WorldInfoConfig.h"
#include "game/world/WorldManager.h"

WorldInfo::WorldInfo(int worldID) : WorldID(worldID) {
    if (WorldInfoConfig* table = ConfigManager::GetConfig<WorldInfoConfig>())
        ConfigInfo = table->GetConfigInfoByKey(worldID);
}

int WorldInfo::WorldWave() const {
    return WorldWaveOf(WorldManager::Instance()->CurrentWave(), WorldID);
}

std::vector<int> WorldInfo::GetCurrentWaveMonsterIDList() const {
    int records = 0;
    if (MonsterPrefabConfig* table = ConfigManager::GetConfig<MonsterPrefabConfig>())
        records = static_cast<int>(table->tableList.size());
    return MonsterIDList(WorldWave(), records);
}

std::vector<int> WorldInfo::MonsterIDList(int w, int monsterRecordCount) {
    std::vector<int> list;
    list.reserve(MonsterCount + 1);
    if (w >= 1 && w <= 3) {
        list.assign(MonsterCount, w);
    } else {
        // The upper bound of Range is excluded, so this draws 1, 2 or 3.
        for (int i = 0; i < MonsterCount; ++i)
            list.push_back(Random::Range(1, 4));
    }
    if (w % 10 == 0) {
        int bosses = monsterRecordCount - 3;
        if (bosses > 0) {
            // With 6 records there are 3 bosses: wave 10 gives record 4, wave 30 record 6, and
            // wave 40 gives (3 % 3) + 4 = 4 again.
            list.push_back(((w / 10 - 1) % bosses) + 4);
        } else {
            // Without a boss record the wave comes without its boss rather
            // than dividing by zero.
            LogClass::ErrLog("no boss record: the monster table has " + std::to_string(monsterRecordCount) +
                                 " records, bosses start at record 4",
                             "WorldInfo");
        }
    }
    return list;
}
