#pragma once
// A pooled table whose nodes also receive a game-side data object D along
// with their record (the hero models get their HeroInfo). C is a
// BaseConfigDataPool<T, D>; D belongs to the caller.
#include "game/config/BasePoolConfigurationTable.h"

#include <string>
#include <vector>

template <typename T, typename C, typename D>
class BasePoolDataConfigurationTable : public BasePoolConfigurationTable<T, C> {
public:
    // As GetNode, but the node is initialised with InitInfo(record, info).
    C* GetInfoNode(Transform* parent, D* info, const std::string& key) {
        BasePoolComponent* pool = this->FindPool(key);
        if (!pool) return nullptr;
        C* node = pool->template GetNode<C>(parent);
        if (node) node->InitInfo(this->GetConfigInfoByKey(key), info);
        return node;
    }
    C* GetInfoNode(Transform* parent, D* info, const std::vector<int>& keyList) {
        return GetInfoNode(parent, info, this->JoinKey(keyList));
    }
    C* GetInfoNode(Transform* parent, D* info, int key) {
        return GetInfoNode(parent, info, std::to_string(key));
    }
};
