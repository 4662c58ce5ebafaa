#pragma once
// A persisted quantity bound to one key of the store. It reads its key once
// when constructed, keeps the value in memory and, when it changed, writes it
// at the next frame's flush (LocalSave::OnUpdate).
#include "game/core/LogClass.h"

class BaseSaveData : public LogClass {
public:
    BaseSaveData();
    ~BaseSaveData() override;
    BaseSaveData(const BaseSaveData&) = delete;
    BaseSaveData& operator=(const BaseSaveData&) = delete;

    virtual void SetLocalValue() = 0;
    virtual void OnUpdate() = 0;
    virtual void DeleteAll() = 0;

    bool isNeedSave = false;
};
