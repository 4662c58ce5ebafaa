#pragma once
// The concrete persisted values and their store encodings:
//   SaveBoolData    integer 1 / 0 (reads true exactly when the integer is 1)
//   SaveIntData     integer
//   SaveLongData    decimal text
//   SaveFloatData   float entry
//   SaveDoubleData  text in the general format with 15 significant digits
//   SaveString      string
//   SaveEnumData<E> the member's name
// A text that does not parse (a damaged store) reads the default and logs a
// warning naming the key.
#include "engine/core/Format.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EnumNames.h"
#include "game/save/SaveData.h"

#include <cstdint>

#define BULWARK_SAVE_CTORS(Class, T)                                                                                   \
    Class(std::string_view key, T defaultValue_) : SaveData<T>(key, defaultValue_) { this->Load(); }                 \
    Class(std::string_view key, T defaultValue_, EventEnum eventType) : SaveData<T>(key, defaultValue_, eventType) { \
        this->Load();                                                                                                  \
    }                                                                                                                  \
    ~Class() override { this->FlushIfDirty(); }

class SaveBoolData : public SaveData<bool> {
public:
    BULWARK_SAVE_CTORS(SaveBoolData, bool)
    void SetLocalValue() override;

protected:
    bool GetLocalValue(const bool& fallback) override;
};

class SaveIntData : public SaveData<int> {
public:
    BULWARK_SAVE_CTORS(SaveIntData, int)
    void SetLocalValue() override;

protected:
    int GetLocalValue(const int& fallback) override;
};

class SaveLongData : public SaveData<int64_t> {
public:
    BULWARK_SAVE_CTORS(SaveLongData, int64_t)
    void SetLocalValue() override;

protected:
    int64_t GetLocalValue(const int64_t& fallback) override;
};

class SaveFloatData : public SaveData<float> {
public:
    BULWARK_SAVE_CTORS(SaveFloatData, float)
    void SetLocalValue() override;

protected:
    float GetLocalValue(const float& fallback) override;
};

class SaveDoubleData : public SaveData<double> {
public:
    BULWARK_SAVE_CTORS(SaveDoubleData, double)
    void SetLocalValue() override;

protected:
    double GetLocalValue(const double& fallback) override;
};

class SaveString : public SaveData<std::string> {
public:
    BULWARK_SAVE_CTORS(SaveString, std::string)
    void SetLocalValue() override;

protected:
    std::string GetLocalValue(const std::string& fallback) override;
};

template <typename E> class SaveEnumData : public SaveData<E> {
public:
    BULWARK_SAVE_CTORS(SaveEnumData, E)
    void SetLocalValue() override { PlayerPrefs::SetString(this->saveKey, EnumName(this->data)); }

protected:
    E GetLocalValue(const E& fallback) override {
        std::string text = PlayerPrefs::GetString(this->saveKey, EnumName(fallback));
        if (auto v = EnumParse<E>(text)) return *v;
        this->ErrLog("枚举转换发送错误 stringValue:" + text);
        return fallback;
    }
};

#undef BULWARK_SAVE_CTORS
