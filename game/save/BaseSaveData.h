#pragma once
// A persisted quantity bound to one key of the store. It reads its key once
// when constructed, keeps the value in memory and, when it changed, writes it
// at the next frame's flush (LocalSave::OnUpdate).
#include "game/core/LogClass.h"

#include <string>

class BaseSaveData : public LogClass {
public:
    BaseSaveData();
    ~BaseSaveData() override;
    BaseSaveData(const BaseSaveData&) = delete;
    BaseSaveData& operator=(const BaseSaveData&) = delete;

    virtual void SetLocalValue() = 0;
    virtual void OnUpdate() = 0;
    virtual void DeleteAll() = 0;
    // The store key this value is bound to.
    virtual const std::string& key() const = 0;
    // The values it accepts from the store, for listings ("1 to 1000000",
    // "true or false"); empty for a number whose valid range was not declared.
    virtual std::string ValidValues() const = 0;

    bool isNeedSave = false;
};
