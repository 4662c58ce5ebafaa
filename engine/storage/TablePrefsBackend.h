#pragma once
// A backend whose values live in a PrefsTable in memory: every read and write
// is answered by the table; how and when changes become durable is the
// derived backend's own.
#include "engine/storage/IPrefsBackend.h"
#include "engine/storage/PrefsTable.h"

#include <utility>

class TablePrefsBackend : public IPrefsBackend {
public:
    const PrefsValue* Find(std::string_view key) const final { return table_.Find(key); }
    void SetInt(std::string_view key, int32_t value) final { table_.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) final { table_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) final { table_.SetString(key, value); }
    void DeleteKey(std::string_view key) final { table_.Delete(key); }
    void DeleteAll() final { table_.Clear(); }
    std::vector<std::pair<std::string, PrefsValue>> All() const final { return table_.All(); }

protected:
    explicit TablePrefsBackend(PrefsTable table) : table_(std::move(table)) {}

    PrefsTable table_;
};
