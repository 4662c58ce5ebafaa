#pragma once
// The worlds. Ids beyond the last record start again from the first.
#include "game/config/BaseConfigurationTable.h"
#include "game/config/WorldInfoConfigInfo.h"

class WorldInfoConfig : public BaseConfigurationTable<WorldInfoConfigInfo> {
public:
    using BaseConfigurationTable<WorldInfoConfigInfo>::GetConfigInfoByKey;
    // With n records: the record of ((key - 1) mod n) + 1 (remainder with the
    // sign of the dividend); with no records, `key` itself.
    const WorldInfoConfigInfo* GetConfigInfoByKey(int key) const override;

protected:
    const char* KeyField() const override { return "WorldID"; }
};
