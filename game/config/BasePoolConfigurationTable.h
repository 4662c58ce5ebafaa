#pragma once
// A table whose records name a node template: it owns one pool per record
// (created by InitPool in the start-up's LoadAsset state) and hands out
// ready nodes of a record, initialised with it, as the pooled component C
// (a BaseConfigPool<T>).
//
// C only needs to be complete where GetNode is called: the table itself
// works with BaseConfigPool<T>, so a table can be declared before its
// component's header exists.
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/config/BaseConfigurationTable.h"
#include "game/pool/BaseConfigPool.h"
#include "game/pool/BasePoolComponent.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

template <typename T, typename C> class BasePoolConfigurationTable : public BaseConfigurationTable<T> {
public:
    std::unordered_map<std::string, const T*> tableInfoDict; // records by GetPoolKey()
    std::map<std::string, Ref<BasePoolComponent>> poolDict;  // one pool per pool key

    void InitDict() override {
        BaseConfigurationTable<T>::InitDict();
        tableInfoDict.clear();
        for (const T& record : this->tableList)
            tableInfoDict.try_emplace(record.GetPoolKey(), &record);
    }

    using BaseConfigurationTable<T>::GetConfigInfoByKey;
    // The record under the pool key, or nullptr after the error
    // type name + ":没有找到此值:" + key.
    virtual const T* GetConfigInfoByKey(const std::string& key) const {
        auto it = tableInfoDict.find(key);
        if (it != tableInfoDict.end()) return it->second;
        Debug::LogError(this->TableTypeName() + ":没有找到此值:" + key);
        return nullptr;
    }
    // The ints joined with "_" (3 and 12 give "3_12"). Pass a std::vector
    // explicitly: a braced list would also fit the string form.
    const T* GetConfigInfoByKey(const std::vector<int>& keyList) const {
        return GetConfigInfoByKey(JoinKey(keyList));
    }

    // One pool per pool key, in record order: `defaultCount` copies, twice
    // as many for the first record. Records whose pool key already has a
    // pool get none. The pools sit under "OtherPool".
    virtual void InitPool(int defaultCount) {
        for (size_t i = 0; i < this->tableList.size(); ++i) {
            const T& record = this->tableList[i];
            std::string key = record.GetPoolKey();
            if (poolDict.count(key)) continue;
            int count = i == 0 ? 2 * defaultCount : defaultCount;
            poolDict[key] = BasePoolComponent::Init(record.GetPrefab(), nullptr, nullptr, count);
        }
    }

    // Every pool of the table hands its nodes out under `parentNode` when
    // the caller names no parent.
    void SetAllParent(Transform* parentNode) {
        for (auto& [key, pool] : poolDict)
            if (pool) pool->defaultParent = parentNode;
    }

    // A node of the record under `key`, under `parent` (or the pool's default
    // parent), initialised with the record; nullptr after the error
    // "not find key:" + key + " Pool" when there is no such pool.
    C* GetNode(Transform* parent, const std::string& key) {
        BasePoolComponent* pool = FindPool(key);
        if (!pool) return nullptr;
        C* node = pool->template GetNode<C>(parent);
        if (node) node->Init(GetConfigInfoByKey(key));
        return node;
    }
    C* GetNode(Transform* parent, const std::vector<int>& keyList) {
        return GetNode(parent, JoinKey(keyList));
    }
    C* GetNode(Transform* parent, int key) { return GetNode(parent, std::to_string(key)); }

    // Gives a node back to the pool of its record; a node whose record has
    // no pool here is left as it is.
    void RecycleNode(Node* node) {
        if (!node) return;
        auto* pooled = node->GetComponent<BaseConfigPool<T>>();
        if (!pooled || !pooled->ConfigInfo()) return;
        auto it = poolDict.find(pooled->ConfigInfo()->GetPoolKey());
        if (it == poolDict.end() || !it->second) return;
        it->second->RecycleNode(node);
    }
    void RecycleNode(Component* component) {
        if (component) RecycleNode(component->node);
    }
    // Every pool takes back all the nodes it handed out.
    void RecycleAllNode() {
        for (auto& [key, pool] : poolDict)
            if (pool) pool->RecycleAllNode();
    }

    // The pool under `key`, or nullptr (after the error) when there is none.
    BasePoolComponent* FindPool(const std::string& key) const {
        auto it = poolDict.find(key);
        if (it == poolDict.end() || !it->second) {
            Debug::LogError("not find key:" + key + " Pool");
            return nullptr;
        }
        return it->second.get();
    }

    static std::string JoinKey(const std::vector<int>& keyList) {
        std::string key;
        for (size_t i = 0; i < keyList.size(); ++i) {
            if (i) key += '_';
            key += std::to_string(keyList[i]);
        }
        return key;
    }
};
