#pragma once
// Keeps the values in memory only: the default store, and what tests use.
// Nothing survives the process.
#include "engine/storage/IPrefsBackend.h"
#include "engine/storage/PrefsTable.h"

#include <utility>

class MemoryPrefsBackend final : public IPrefsBackend {
public:
    MemoryPrefsBackend() = default;
    // Starts with the values of table (e.g. read from a file that cannot be
    // written). The table must not track changes.
    explicit MemoryPrefsBackend(PrefsTable table) : table_(std::move(table)) {}

    const PrefsValue* Find(std::string_view key) const override { return table_.Find(key); }
    void SetInt(std::string_view key, int32_t value) override { table_.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { table_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { table_.SetString(key, value); }
    void DeleteKey(std::string_view key) override { table_.Delete(key); }
    void DeleteAll() override { table_.Clear(); }
    std::vector<std::pair<std::string, PrefsValue>> All() const override { return table_.All(); }
    void Save() override {}
    void Tick(double) override {}
    void Close() override {}

private:
    PrefsTable table_{false};
};
