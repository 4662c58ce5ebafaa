/*
 * Keeps one record per buff kind and sends each query or extension through Find, so a kind that
 * Init has not registered yields a warning and false or nullptr.
 */
#include "game/battle/BuffManager.h"

namespace Buff {

void BuffManager::Init(const std::vector<BuffType>& buffList) {
    for (BuffType type : buffList) {
        // A repeated kind is skipped before a second BuffInfo is built, as emplace would only
        // discard it.
        if (dict.count(type)) continue;
        dict.emplace(type, std::make_unique<BuffInfo>(type));
    }
}

BuffInfo* BuffManager::Find(BuffType buffType) {
    auto it = dict.find(buffType);
    if (it != dict.end()) return it->second.get();
    WarnLog("buffType:" + EnumName(buffType) + " is not find");
    return nullptr;
}

bool BuffManager::CheckBuffIsActive(BuffType buffType) {
    BuffInfo* info = Find(buffType);
    return info && info->IsActive();
}

bool BuffManager::AddBuffTime(BuffType buffType, double second) {
    BuffInfo* info = Find(buffType);
    return info && info->AddBuffTime(second);
}

BuffInfo* BuffManager::GetBuffInfoByType(BuffType buffType) {
    return Find(buffType);
}

} // namespace Buff
