#pragma once
// A table keyed by a string field of its records (GetStrKey()) instead of the
// integer key (which is 0 for all of them). The integer index stays empty.
#include "game/config/BaseConfigurationTable.h"

#include <string>
#include <string_view>
#include <unordered_map>

template <typename T> class BaseStrConfigurationTable : public BaseConfigurationTable<T> {
public:
    std::unordered_map<std::string, const T*> table_strDict;

    // Indexes tableList by GetStrKey(); of two records with one key the first wins.
    void InitDict() override {
        table_strDict.clear();
        for (const T& record : this->tableList)
            table_strDict.try_emplace(record.GetStrKey(), &record);
    }

    using BaseConfigurationTable<T>::GetConfigInfoByKey;
    // The record under `key`, or nullptr after the error
    // type name + ":没有找到此值:" + key.
    virtual const T* GetConfigInfoByKey(const std::string& key) const {
        auto it = table_strDict.find(key);
        if (it != table_strDict.end()) return it->second;
        Debug::LogError(this->TableTypeName() + ":没有找到此值:" + key);
        return nullptr;
    }
    const T* GetConfigInfoByKey(const char* key) const { return GetConfigInfoByKey(std::string(key)); }

protected:
    void CheckContent() override {
        ConfigRecordCheck::CheckRecords(*this, this->tableList, this->KeyField(),
                                        [](const T& r) { return std::string(r.GetStrKey()); });
    }
};
