/*
 * Forwards the static calls to one backend shared by the whole process. That backend is never
 * null: it begins as an empty memory store and changes only through Replace, so no caller needs a
 * check. The typed getters go through one lookup in which a missing key and a value of another
 * type look the same, and both end in the caller's default.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/IPrefsBackend.h"
#include "engine/storage/MemoryPrefsBackend.h"

#include <variant>

namespace {
std::unique_ptr<IPrefsBackend>& Backend() {
    // Built on the first call, so a static initialiser in another source file already finds a
    // working store.
    static std::unique_ptr<IPrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    return backend;
}

// Replaces the backend, closing the old one first so its last changes are committed.
void Replace(std::unique_ptr<IPrefsBackend> next) {
    std::unique_ptr<IPrefsBackend>& backend = Backend();
    backend->Close();
    backend = std::move(next);
}

// Null for a missing key and for another type: a key holding the float 2.0 gives null for int32_t.
// The getters copy the value out at once and keep no pointer into the backend.
template <class T> const T* Get(std::string_view key) {
    const PrefsValue* value = Backend()->Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int32_t* value = Get<int32_t>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Backend()->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Get<float>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Backend()->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Get<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Backend()->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    // Looks at presence only, so this can be true while GetInt on the same key still returns its
    // default.
    return Backend()->Find(key) != nullptr;
}

std::optional<PrefsValue> PlayerPrefs::GetValue(std::string_view key) {
    const PrefsValue* value = Backend()->Find(key);
    return value ? std::optional<PrefsValue>(*value) : std::nullopt;
}

void PlayerPrefs::SetValue(std::string_view key, const PrefsValue& value) {
    // The last branch relies on PrefsValue having exactly three alternatives; a fourth would make
    // std::get throw there.
    if (const int32_t* i = std::get_if<int32_t>(&value))
        Backend()->SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        Backend()->SetFloat(key, *f);
    else
        Backend()->SetString(key, std::get<std::string>(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Backend()->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Backend()->DeleteAll();
}

void PlayerPrefs::Save() {
    Backend()->Save();
}

std::string PlayerPrefs::Backup(std::string_view label, std::string& error) {
    return Backend()->Backup(label, error);
}

std::vector<std::pair<std::string, PrefsValue>> PlayerPrefs::All() {
    return Backend()->All();
}

void PlayerPrefs::UseMemory() {
    Replace(std::make_unique<MemoryPrefsBackend>());
}

void PlayerPrefs::UseMemory(const std::vector<std::pair<std::string, PrefsValue>>& rows) {
    PrefsTable table(false);
    // A key listed twice keeps its later value.
    for (const auto& [key, value] : rows)
        table.Load(key, value);
    Replace(std::make_unique<MemoryPrefsBackend>(std::move(table)));
}

void PlayerPrefs::UseBackend(std::unique_ptr<IPrefsBackend> backend) {
    if (backend) Replace(std::move(backend));
    else UseMemory();
}

void PlayerPrefs::Tick(double realtimeSinceStartup) {
    Backend()->Tick(realtimeSinceStartup);
}

void PlayerPrefs::Close() {
    // Replace closes the current store on the way; later calls still work but start without any
    // keys.
    UseMemory();
}
