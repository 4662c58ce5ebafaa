#pragma once
// The key-value store of integers, floats and strings that keeps the player's
// progress. Values are typed as stored: GetInt on a key that holds a string
// gives the default. Writes go to memory at once; a file backend commits the
// changed keys in one transaction at most once per second of real time (Tick),
// on Save(), on pause and on Close(), so a crash loses at most the last second
// and never corrupts the file.
#include "engine/storage/PrefsValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IPrefsBackend;

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // The value under key as it is stored, whatever its type (or none).
    static std::optional<PrefsValue> GetValue(std::string_view key);
    static void SetValue(std::string_view key, const PrefsValue& value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits pending changes now.
    static void Save();
    // A labelled copy of the saved store beside it (file stores only): its
    // path, or empty with error set.
    static std::string Backup(std::string_view label, std::string& error);

    // Every key and its value, sorted by key.
    static std::vector<std::pair<std::string, PrefsValue>> All();

    // Backends. UseMemory() is the default and what tests use.
    static void UseMemory();
    // Memory holding rows (a save being checked, a code being looked at).
    static void UseMemory(const std::vector<std::pair<std::string, PrefsValue>>& rows);
    // Store files (desktop hosts; the web page keeps its store in the
    // browser). Reads the store file at path without writing to it or beside it (a
    // copy with its -wal is read in the system's temporary folder); false
    // with error set when it is not a readable store.
    static bool ReadFile(const std::string& path, std::vector<std::pair<std::string, PrefsValue>>& rows,
                         std::string& error);
    struct OpenResult {
        bool ok = true;          // false only when no store could be used at all (memory is used then)
        bool recovered = false;  // the file was unusable: it was moved aside and a fresh store started
        bool inUse = false;      // another program holds the file: nothing was read or changed
        std::string restored;    // the file was unusable and this backup of it was restored
        std::string message;     // for the player when recovered or failed; names the file(s)
    };
    // Installs a store of the host's own (the web page's), closing the
    // current one first; null means memory.
    static void UseBackend(std::unique_ptr<IPrefsBackend> backend);
    // Opens (or creates) a SQLite store file and holds it for the caller alone
    // until Close(); a file another program holds is left untouched (inUse).
    // A file that cannot be read as a store is renamed aside (never deleted)
    // and a fresh store is created.
    static OpenResult UseFile(const std::string& path);
    // Commits at most once per second of real time; the host calls it each frame.
    static void Tick(double realtimeSinceStartup);
    // Commits and closes the file backend; memory afterwards.
    static void Close();
};
