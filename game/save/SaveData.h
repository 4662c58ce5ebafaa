#pragma once
// A persisted value of type T (see BaseSaveData). SetValue with a different
// value marks it dirty and, when a change event is set, emits it with the
// key, the new and the previous value. A value destroyed while dirty writes
// itself first, so a change is never lost.
//
// Nothing read from the store is trusted. A number can be given its valid
// range where it is declared (SaveRange); floating-point values are always
// kept finite. A stored row of the wrong type (the wave as text, gold as an
// integer) is converted when that loses nothing. A value outside its range
// is repaired to the nearest valid one (a NaN, or a row that cannot be
// converted, to the default) with one warning naming the key and both
// values; the original row is kept in the store under "repaired:<key>" and
// the repaired value is written at the next flush.
#include "engine/core/Format.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EnumNames.h"
#include "game/core/EventEnum.h"
#include "game/core/EventManager.h"
#include "game/save/BaseSaveData.h"
#include "game/save/LocalSave.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The valid values of a persisted number, both ends included.
template <typename T> struct SaveRange {
    T min;
    T max;
};

template <typename T> class SaveData : public BaseSaveData {
public:
    const T& Data() const { return data; }

    void SetValue(const T& value) {
        if (IsSame(data, value)) return;
        T previous = data;
        data = value;
        isNeedSave = true;
        if (changeEvent != EventEnum::None) EventManager::Instance()->EmitEvent(changeEvent, saveKey, data, previous);
    }

    void OnUpdate() override {
        if (!isNeedSave) return;
        isNeedSave = false;
        SetLocalValue();
    }

    void DeleteAll() override { data = GetLocalValue(defaultValue); }

    const std::string& key() const override { return saveKey; }

    std::string ValidValues() const override {
        if constexpr (std::is_same_v<T, bool>)
            return "true or false";
        else if constexpr (std::is_same_v<T, std::string>)
            return "any text";
        else if constexpr (kRanged)
            return range ? SaveText(range->min) + " to " + SaveText(range->max) : std::string();
        else
            return "a member's name";
    }

protected:
    static constexpr bool kRanged = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

    // Derived constructors call Load() once their own part exists.
    SaveData(std::string_view key, T defaultValue_, EventEnum eventType = EventEnum::None)
        : changeEvent(eventType), saveKey(key), defaultValue(std::move(defaultValue_)) {
        logName = saveKey;
    }
    // Reads the key, then checks what was read (see the top of this file).
    void Load() {
        wrongType_ = false;
        unreadable_ = false;
        data = GetLocalValue(defaultValue);
        std::string why;
        if (unreadable_)
            why = "cannot be read as " + std::string(TypeName());
        else if (wrongType_)
            why = "is not stored as " + std::string(TypeName());
        if constexpr (kRanged) {
            if (unreadable_) data = defaultValue;
            const T checked = Checked(data);
            if (!SameBits(checked, data)) {
                why += why.empty() ? "is " : " and is ";
                why += std::isnan(static_cast<double>(data)) ? std::string("not a number")
                                                             : "outside " + SaveText(Min()) + " to " + SaveText(Max());
                data = checked;
            }
        }
        if (!why.empty()) Repair(why);
    }
    // Derived destructors call this while their overrides still exist.
    void FlushIfDirty() {
        if (isNeedSave) {
            isNeedSave = false;
            SetLocalValue();
        }
    }
    // Called by GetLocalValue: the row has another type than this value
    // writes, but was converted without loss.
    void NoteWrongType() { wrongType_ = true; }
    // Called by GetLocalValue: the row cannot be read as this value (the
    // default is used).
    void NoteUnreadable() { unreadable_ = true; }
    virtual const char* TypeName() const = 0;

    virtual T GetLocalValue(const T& fallback) = 0;
    virtual bool IsSame(const T& a, const T& b) const { return a == b; }

    EventEnum changeEvent = EventEnum::None;
    std::string saveKey;
    T data{};
    T defaultValue{};
    // Set by the constructors that take one; kept finite in any case.
    std::optional<SaveRange<T>> range;

private:
    T Min() const {
        if constexpr (kRanged) {
            if (range) return range->min;
            return std::numeric_limits<T>::lowest();
        }
        return T{};
    }
    T Max() const {
        if constexpr (kRanged) {
            if (range) return range->max;
            return std::numeric_limits<T>::max();
        }
        return T{};
    }
    // value, or the nearest valid one (the default for a NaN).
    T Checked(const T& value) const {
        if constexpr (kRanged) {
            if constexpr (std::is_floating_point_v<T>)
                if (std::isnan(value)) return Checked(defaultValue);
            if (value < Min()) return Min();
            if (value > Max()) return Max();
        }
        return value;
    }
    static bool SameBits(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return (std::isnan(a) && std::isnan(b)) || a == b;
        else
            return a == b;
    }
    void Repair(const std::string& why) {
        const std::optional<PrefsValue> original = PlayerPrefs::GetValue(saveKey);
        std::string aside;
        if (original) aside = LocalSave::KeepAside(saveKey, *original);
        const std::string stored = original ? LocalSave::Describe(*original) : std::string("nothing");
        const std::string repaired = SaveText(data);
        WarnLog("stored " + stored + " " + why + "; repaired to " + repaired +
                (aside.empty() ? std::string() : " (the stored value is kept as \"" + aside + "\")"));
        LocalSave::Instance()->repairs.push_back({saveKey, stored, repaired, why});
        isNeedSave = true;
    }
    static std::string SaveText(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>)
            return ToString(value);
        else if constexpr (std::is_same_v<T, std::string>)
            return "\"" + value + "\"";
        else
            return EnumName(value);
    }

    bool wrongType_ = false;
    bool unreadable_ = false;
};
