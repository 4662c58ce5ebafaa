#include "game/save/SaveValues.h"

void SaveBoolData::SetLocalValue() { PlayerPrefs::SetInt(saveKey, data ? 1 : 0); }
bool SaveBoolData::GetLocalValue(const bool& fallback) {
    if (!PlayerPrefs::HasKey(saveKey)) return fallback;
    return PlayerPrefs::GetInt(saveKey, fallback ? 1 : 0) == 1;
}

void SaveIntData::SetLocalValue() { PlayerPrefs::SetInt(saveKey, data); }
int SaveIntData::GetLocalValue(const int& fallback) { return PlayerPrefs::GetInt(saveKey, fallback); }

void SaveLongData::SetLocalValue() { PlayerPrefs::SetString(saveKey, ToString(data)); }
int64_t SaveLongData::GetLocalValue(const int64_t& fallback) {
    std::string text = PlayerPrefs::GetString(saveKey, ToString(fallback));
    int64_t v = 0;
    if (TryParseLong(text, v)) return v;
    WarnLog("stored text \"" + text + "\" is not a whole number; using the default " + ToString(fallback));
    return fallback;
}

void SaveFloatData::SetLocalValue() { PlayerPrefs::SetFloat(saveKey, data); }
float SaveFloatData::GetLocalValue(const float& fallback) { return PlayerPrefs::GetFloat(saveKey, fallback); }

void SaveDoubleData::SetLocalValue() { PlayerPrefs::SetString(saveKey, ToString(data)); }
double SaveDoubleData::GetLocalValue(const double& fallback) {
    std::string text = PlayerPrefs::GetString(saveKey, ToString(fallback));
    double v = 0;
    if (TryParseDouble(text, v)) return v;
    WarnLog("stored text \"" + text + "\" is not a number; using the default " + ToString(fallback));
    return fallback;
}

void SaveString::SetLocalValue() { PlayerPrefs::SetString(saveKey, data); }
std::string SaveString::GetLocalValue(const std::string& fallback) { return PlayerPrefs::GetString(saveKey, fallback); }
