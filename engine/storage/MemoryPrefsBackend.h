#pragma once
// Keeps the values in memory only: the default store, and what tests use.
// Nothing survives the process.
#include "engine/storage/TablePrefsBackend.h"

#include <utility>

class MemoryPrefsBackend final : public TablePrefsBackend {
public:
    MemoryPrefsBackend() : TablePrefsBackend(PrefsTable(false)) {}
    // Starts with the values of table (e.g. read from a file that cannot be
    // written). The table must not track changes.
    explicit MemoryPrefsBackend(PrefsTable table) : TablePrefsBackend(std::move(table)) {}

    void Save() override {}
    void Tick(double) override {}
    void Close() override {}
};
