#pragma once
// The registry of persisted values: every frame it lets each changed value
// write its key, in construction order. Also the game's one way into the
// store for the few values that are not persisted-value objects.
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
