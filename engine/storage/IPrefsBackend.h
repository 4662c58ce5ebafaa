#pragma once
// Where PlayerPrefs keeps its values. Every backend answers reads from memory;
// a persistent backend also decides when its changes reach storage.
#include "engine/storage/PrefsValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IPrefsBackend {
public:
    virtual ~IPrefsBackend() = default;

    // The value stored under key, or null. The pointer is valid until the next write.
    virtual const PrefsValue* Find(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key and its value, sorted by key.
    virtual std::vector<std::pair<std::string, PrefsValue>> All() const = 0;

    // Makes every change so far durable now (nothing for memory).
    virtual void Save() = 0;
    // Called once per frame with the real time; may make changes durable.
    virtual void Tick(double realtimeSinceStartup) = 0;
    // Saves and releases storage. The backend is not used afterwards.
    virtual void Close() = 0;
    // Writes a consistent copy of what is saved beside the store, labelled
    // (e.g. "before-import"); its path, or empty with error set when the
    // backend keeps no copies.
    virtual std::string Backup(std::string_view label, std::string& error) {
        (void)label;
        error = "this store keeps no backups";
        return {};
    }
};
