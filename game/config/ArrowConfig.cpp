/*
 * Extends the table's record pools with one shared pool of level labels.
 */
#include "game/config/ArrowConfig.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/config/ConfigManager.h"

REGISTER_DATA_ASSET(ArrowConfig, tableList);

void ArrowConfig::InitPool(int defaultCount) {
    BasePoolConfigurationTable::InitPool(defaultCount);
    // A repeated call still runs the base, which skips keys that have a pool, but must not replace
    // the label pool.
    if (arrowLevel) return;
    General* general = ConfigManager::Instance()->general();
    Node* canvas = Node::FindInScene("worldCanvas");
    arrowLevel = BasePoolComponent::Init(general ? general->ArrowLb.get() : nullptr,
                                         canvas ? canvas->transform : nullptr, nullptr, kArrowLevelCount);
}
