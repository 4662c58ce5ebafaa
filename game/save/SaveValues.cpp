/*
 * Stores each kind of persisted value in one row type and reads it back from whatever type the row
 * has. The GetLocalValue methods share one pattern: a missing row gives the fallback silently, a
 * row of the expected type is taken as it is, another type is converted and noted with
 * NoteWrongType, and one that cannot be converted is noted with NoteUnreadable and gives the
 * fallback. AsNumber and AsWhole do the conversions. Valid ranges are not applied here.
 */
#include "game/save/SaveValues.h"

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace {
// A stored number of any type as a double, when it is one (texts are parsed).
std::optional<double> AsNumber(const PrefsValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
    if (const float* f = std::get_if<float>(&value)) return *f;
    double parsed = 0;
    if (TryParseDouble(std::get<std::string>(value), parsed)) return parsed;
    return std::nullopt;
}

// A stored number as a whole number of type I, when it is exactly one.
template <typename I> std::optional<I> AsWhole(const PrefsValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        int64_t parsed = 0;
        if (TryParseLong(*text, parsed) && parsed >= std::numeric_limits<I>::min() &&
            parsed <= std::numeric_limits<I>::max())
            return static_cast<I>(parsed);
    }
    const std::optional<double> number = AsNumber(value);
    // Fractions, infinities and NaN are refused: 2.5 has no whole value, so the caller falls back.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    // Out of I's range is clamped; the range check then reports it.
    if (*number <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    // For int64_t the maximum rounds up to 2^63 as a double, so >= also catches that value, whose
    // cast would be undefined. For int, the text "3000000000" gives 2147483647.
    if (*number >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(*number);
}
} // namespace

void SaveBoolData::SetLocalValue() { PlayerPrefs::SetInt(saveKey, data ? 1 : 0); }
bool SaveBoolData::GetLocalValue(const bool& fallback) {
    const std::optional<PrefsValue> row = PlayerPrefs::GetValue(saveKey);
    if (!row) return fallback;
    // Any other integer, such as 2, reads as false without a note.
    if (const int32_t* i = std::get_if<int32_t>(&*row)) return *i == 1;
    const std::optional<int> whole = AsWhole<int>(*row);
    if (!whole) {
        NoteUnreadable();
        return fallback;
    }
    NoteWrongType();
    return *whole == 1;
}

void SaveIntData::SetLocalValue() { PlayerPrefs::SetInt(saveKey, data); }
int SaveIntData::GetLocalValue(const int& fallback) {
    const std::optional<PrefsValue> row = PlayerPrefs::GetValue(saveKey);
    if (!row) return fallback;
    if (const int32_t* i = std::get_if<int32_t>(&*row)) return *i;
    const std::optional<int> whole = AsWhole<int>(*row);
    if (!whole) {
        NoteUnreadable();
        return fallback;
    }
    NoteWrongType();
    return *whole;
}

void SaveLongData::SetLocalValue() { PlayerPrefs::SetString(saveKey, ToString(data)); }
int64_t SaveLongData::GetLocalValue(const int64_t& fallback) {
    const std::optional<PrefsValue> row = PlayerPrefs::GetValue(saveKey);
    if (!row) return fallback;
    const std::optional<int64_t> whole = AsWhole<int64_t>(*row);
    if (!whole) {
        NoteUnreadable();
        return fallback;
    }
    // Text is the expected type here although it went through AsWhole too: "7" reads as 7
    // silently, an integer row 7 reads as 7 with a note.
    if (!std::holds_alternative<std::string>(*row)) NoteWrongType();
    return *whole;
}

void SaveFloatData::SetLocalValue() { PlayerPrefs::SetFloat(saveKey, data); }
float SaveFloatData::GetLocalValue(const float& fallback) {
    const std::optional<PrefsValue> row = PlayerPrefs::GetValue(saveKey);
    if (!row) return fallback;
    if (const float* f = std::get_if<float>(&*row)) return *f;
    const std::optional<double> number = AsNumber(*row);
    if (!number) {
        NoteUnreadable();
        return fallback;
    }
    NoteWrongType();
    // Narrowing rounds to the nearest float: an integer row of 16777217 reads as 16777216.
    return static_cast<float>(*number);
}

void SaveDoubleData::SetLocalValue() { PlayerPrefs::SetString(saveKey, ToString(data)); }
double SaveDoubleData::GetLocalValue(const double& fallback) {
    const std::optional<PrefsValue> row = PlayerPrefs::GetValue(saveKey);
    if (!row) return fallback;
    const std::optional<double> number = AsNumber(*row);
    if (!number) {
        NoteUnreadable();
        return fallback;
    }
    if (!std::holds_alternative<std::string>(*row)) NoteWrongType();
    return *number;
}

void SaveString::SetLocalValue() { PlayerPrefs::SetString(saveKey, data); }
std::string SaveString::GetLocalValue(const std::string& fallback) {
    const std::optional<PrefsValue> row = PlayerPrefs::GetValue(saveKey);
    if (!row) return fallback;
    if (const std::string* text = std::get_if<std::string>(&*row)) return *text;
    // Every number has a text form, so this reader has no unreadable case and uses the fallback
    // only for a missing row.
    NoteWrongType();
    if (const int32_t* i = std::get_if<int32_t>(&*row)) return ToString(static_cast<int64_t>(*i));
    return ToString(std::get<float>(*row));
}
