/*
 * Points the monster table's pools at the scenery's parent node and recalls their nodes; both
 * steps do nothing without a table.
 */
#include "game/battle/MonsterSystem.h"

#include "game/config/ConfigManager.h"
#include "game/config/MonsterPrefabConfig.h"

void MonsterSystem::Init() {
    auto* table = ConfigManager::GetConfig<MonsterPrefabConfig>();
    if (!table) return;
    table->SetAllParent(MonsterParent ? MonsterParent->transform : nullptr);
}

void MonsterSystem::Clear() {
    if (auto* table = ConfigManager::GetConfig<MonsterPrefabConfig>()) table->RecycleAllNode();
}
