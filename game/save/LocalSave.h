#pragma once
// The registry of persisted values: every frame it lets each changed value
// write its key, in construction order. Also the game's one way into the
// store for the few values that are not persisted-value objects.
#include "engine/storage/PrefsValue.h"
#include "game/core/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

class BaseSaveData;

class LocalSave : public Singleton<LocalSave> {
public:
    std::vector<BaseSaveData*> list;
    float currentTime = 0.0f;
    static constexpr float saveTime = 60.0f;

    void OnUpdate();
    // Removes every key, then every value reloads its default.
    void ResetAllData();

    // A stored value that was repaired when it was read (see SaveData).
    struct Repair {
        std::string key;
        std::string stored;   // the row as it was, e.g. "NaN (a float entry)"
        std::string repaired; // the value used instead
        std::string why;
    };
    // Every repair of this run, in the order they happened.
    std::vector<Repair> repairs;
    // Keeps the row value of key under "repaired:<key>" (or "repaired:<key>:2",
    // ... when that is taken) and gives that key.
    static std::string KeepAside(std::string_view key, const PrefsValue& value);
    // A stored row for messages: the value and its type, a long text cut short.
    static std::string Describe(const PrefsValue& value);

    void Add(BaseSaveData* value) { list.push_back(value); }
    // A value going away leaves the registry (it has written any pending change).
    void Remove(BaseSaveData* value);

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};
