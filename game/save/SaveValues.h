#pragma once
// The concrete persisted values and their store encodings:
//   SaveBoolData    integer 1 / 0 (reads true exactly when the integer is 1)
//   SaveIntData     integer
//   SaveLongData    decimal text
//   SaveFloatData   float entry
//   SaveDoubleData  text in the general format with 15 significant digits
//   SaveString      string
//   SaveEnumData<E> the member's name
// The numbers take an optional valid range (SaveRange). What is read is
// checked and repaired as SaveData describes: a row of another type is
// converted when nothing is lost, a text that does not parse reads the
// default, and a number outside its range is brought into it.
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

// The numbers also take their valid range.
#define BULWARK_SAVE_RANGED_CTORS(Class, T)                                                                            \
    BULWARK_SAVE_CTORS(Class, T)                                                                                       \
    Class(std::string_view key, T defaultValue_, SaveRange<T> valid) : SaveData<T>(key, defaultValue_) {             \
        this->range = valid;                                                                                           \
        this->Load();                                                                                                  \
    }                                                                                                                  \
    Class(std::string_view key, T defaultValue_, EventEnum eventType, SaveRange<T> valid)                             \
        : SaveData<T>(key, defaultValue_, eventType) {                                                                 \
        this->range = valid;                                                                                           \
        this->Load();                                                                                                  \
    }

class SaveBoolData : public SaveData<bool> {
public:
    BULWARK_SAVE_CTORS(SaveBoolData, bool)
    void SetLocalValue() override;

protected:
    bool GetLocalValue(const bool& fallback) override;
    const char* TypeName() const override { return "an integer entry"; }
};

class SaveIntData : public SaveData<int> {
public:
    BULWARK_SAVE_RANGED_CTORS(SaveIntData, int)
    void SetLocalValue() override;

protected:
    int GetLocalValue(const int& fallback) override;
    const char* TypeName() const override { return "an integer entry"; }
};

class SaveLongData : public SaveData<int64_t> {
public:
    BULWARK_SAVE_RANGED_CTORS(SaveLongData, int64_t)
    void SetLocalValue() override;

protected:
    int64_t GetLocalValue(const int64_t& fallback) override;
    const char* TypeName() const override { return "a whole number in text"; }
};

class SaveFloatData : public SaveData<float> {
public:
    BULWARK_SAVE_RANGED_CTORS(SaveFloatData, float)
    void SetLocalValue() override;

protected:
    float GetLocalValue(const float& fallback) override;
    const char* TypeName() const override { return "a float entry"; }
};

class SaveDoubleData : public SaveData<double> {
public:
    BULWARK_SAVE_RANGED_CTORS(SaveDoubleData, double)
    void SetLocalValue() override;

protected:
    double GetLocalValue(const double& fallback) override;
    const char* TypeName() const override { return "a number in text"; }
};

class SaveString : public SaveData<std::string> {
public:
    BULWARK_SAVE_CTORS(SaveString, std::string)
    void SetLocalValue() override;

protected:
    std::string GetLocalValue(const std::string& fallback) override;
    const char* TypeName() const override { return "a text entry"; }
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
    const char* TypeName() const override { return "a member's name"; }
};

#undef BULWARK_SAVE_RANGED_CTORS
#undef BULWARK_SAVE_CTORS
