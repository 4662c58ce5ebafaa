#pragma once
// A persisted value of type T (see BaseSaveData). SetValue with a different
// value marks it dirty and, when a change event is set, emits it with the
// key, the new and the previous value. A value destroyed while dirty writes
// itself first, so a change is never lost.
#include "game/core/EventEnum.h"
#include "game/core/EventManager.h"
#include "game/save/BaseSaveData.h"

#include <string>
#include <string_view>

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

    const std::string& key() const { return saveKey; }

protected:
    // Derived constructors call Load() once their own part exists.
    SaveData(std::string_view key, T defaultValue_, EventEnum eventType = EventEnum::None)
        : changeEvent(eventType), saveKey(key), defaultValue(std::move(defaultValue_)) {
        logName = saveKey;
    }
    void Load() { data = GetLocalValue(defaultValue); }
    // Derived destructors call this while their overrides still exist.
    void FlushIfDirty() {
        if (isNeedSave) {
            isNeedSave = false;
            SetLocalValue();
        }
    }

    virtual T GetLocalValue(const T& fallback) = 0;
    virtual bool IsSame(const T& a, const T& b) const { return a == b; }

    EventEnum changeEvent = EventEnum::None;
    std::string saveKey;
    T data{};
    T defaultValue{};
};
