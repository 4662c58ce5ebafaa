#pragma once
// A configuration table: a data asset holding an ordered list of records
// (`tableList`, as written in the asset) indexed by their integer key.
//
// When the asset is loaded (enabled) its records are checked first, then
// indexed. Checking leaves out, with one error each naming the file, the
// record's index and the field, every record with a missing, mistyped or
// unusable field (ConfigRecordCheck); a later record with a key already
// present is reported with a warning and left out of the index (the first
// wins).
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/ConfigRecordCheck.h"
#include "game/config/ConfigTableAsset.h"
#include "game/core/TypeName.h"

#include <string>
#include <unordered_map>
#include <vector>

template <typename T> class BaseConfigurationTable : public ConfigTableAsset {
public:
    std::vector<T> tableList;                    // the records, in asset order
    std::unordered_map<int, const T*> tableDict; // tableList by GetKey()

    void OnEnable() override {
        CheckContent();
        InitDict();
    }

    // Indexes tableList by GetKey(); of two records with one key the first wins.
    virtual void InitDict() {
        tableDict.clear();
        for (const T& record : tableList)
            tableDict.try_emplace(record.GetKey(), &record);
    }

    // The record under `key`, or nullptr after the error "{0}:没有找到此值:{1}".
    virtual const T* GetConfigInfoByKey(int key) const {
        auto it = tableDict.find(key);
        if (it != tableDict.end()) return it->second;
        Debug::LogError(Format("{0}:没有找到此值:{1}", TableTypeName(), key));
        return nullptr;
    }

    size_t RecordCount() const override { return tableList.size(); }
    bool HasKey(int key) const override { return tableDict.count(key) != 0; }

    // The table's full type name, as messages print it ("ArrowConfig").
    const std::string& TableTypeName() const { return FullTypeName(typeid(*this)); }

protected:
    // Leaves out the records that cannot be used and reports duplicate keys.
    virtual void CheckContent() {
        ConfigRecordCheck::CheckRecords(*this, tableList, KeyField(),
                                        [](const T& r) { return std::to_string(r.GetKey()); });
    }
    // The name of the key field, for messages.
    virtual const char* KeyField() const { return "ID"; }
};
