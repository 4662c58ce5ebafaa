/*
 * Sets the parent of the arrow pools in the constructor, so Init has nothing left to do; without a
 * table both steps are skipped.
 */
#include "game/battle/SendArrowSystem.h"

#include "game/config/ConfigManager.h"
#include "game/config/SendArrowConfig.h"

SendArrowSystem::SendArrowSystem(Node* sendArrowParent) : SendArrowParent(sendArrowParent) {
    if (auto* table = ConfigManager::GetConfig<SendArrowConfig>())
        table->SetAllParent(sendArrowParent ? sendArrowParent->transform : nullptr);
}

void SendArrowSystem::Clear() {
    if (auto* table = ConfigManager::GetConfig<SendArrowConfig>()) table->RecycleAllNode();
}
