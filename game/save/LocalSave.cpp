/*
 * Keeps a list of live persisted values and forwards direct reads and writes to PlayerPrefs.
 * Values join on construction and leave on destruction; OnUpdate lets each write its own pending
 * change. The list holds plain pointers and owns none of them.
 */
#include "game/save/LocalSave.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/save/BaseSaveData.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <variant>

// Only the pointer is stored, as the derived part does not exist yet and its overrides cannot be
// called.
BaseSaveData::BaseSaveData() { LocalSave::Instance()->Add(this); }

BaseSaveData::~BaseSaveData() {
    if (LocalSave* save = LocalSave::Current()) save->Remove(this);
}

void LocalSave::OnUpdate() {
    // An index stays valid if a value constructed during the loop grows the list; an iterator
    // might not.
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnUpdate();
}

void LocalSave::ResetAllData() {
    // The store is emptied first because each value then rereads its key, and only a missing key
    // yields its default.
    DeleteAll();
    for (size_t i = 0; i < list.size(); ++i) list[i]->DeleteAll();
}

void LocalSave::Remove(BaseSaveData* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    // Called from the base destructor; a pending change was already written
    // by the concrete value's destructor, while it could still encode itself.
    list.erase(it);
}

int LocalSave::GetInt(std::string_view key, int defaultValue) { return PlayerPrefs::GetInt(key, defaultValue); }
void LocalSave::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
float LocalSave::GetFloat(std::string_view key, float defaultValue) { return PlayerPrefs::GetFloat(key, defaultValue); }
void LocalSave::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}
void LocalSave::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }
bool LocalSave::GetBool(std::string_view key, bool defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    // Only a stored 1 reads as true; 0, 2 or -1 read as false.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
bool LocalSave::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
void LocalSave::DeleteAll() { PlayerPrefs::DeleteAll(); }
void LocalSave::Save() { PlayerPrefs::Save(); }

// Never overwrites an earlier copy: for the key "gold" the first goes to "repaired:gold", the next
// to "repaired:gold:2", then "repaired:gold:3".
std::string LocalSave::KeepAside(std::string_view key, const PrefsValue& value) {
    std::string aside = "repaired:" + std::string(key);
    for (int n = 2; PlayerPrefs::HasKey(aside); ++n)
        aside = "repaired:" + std::string(key) + ":" + std::to_string(n);
    PlayerPrefs::SetValue(aside, value);
    return aside;
}

std::string LocalSave::Describe(const PrefsValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) return ToString(static_cast<int64_t>(*i)) + " (an integer entry)";
    if (const float* f = std::get_if<float>(&value)) return ToString(*f) + " (a float entry)";
    const std::string& text = std::get<std::string>(value);
    constexpr size_t kShown = 40;
    // A text of 40 bytes is shown whole; one of 41 is cut to its first 40 and gets "...".
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\" (a text entry)";
}
