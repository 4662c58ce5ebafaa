/*
 * Fills the pools of monster models and, once, a separate pool of health bars.
 */
#include "game/config/MonsterPrefabConfig.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/config/ConfigManager.h"

REGISTER_DATA_ASSET(MonsterPrefabConfig, tableList);

void MonsterPrefabConfig::InitPool(int defaultCount) {
    BasePoolConfigurationTable::InitPool(defaultCount);
    // A repeated call still reaches the base pools but keeps the existing health-bar pool, so bars
    // in use are not replaced.
    if (monsterProgressPool) return;
    General* general = ConfigManager::Instance()->general();
    Node* canvas = Node::FindInScene("worldCanvas");
    monsterProgressPool =
        BasePoolComponent::Init(general ? general->MonsterProgress.get() : nullptr,
                                canvas ? canvas->transform : nullptr, nullptr, kMonsterProgressCount);
}
