#pragma once
// What every configuration table answers without knowing its record type:
// how many records it holds and whether a key is present (the start-up's
// content check uses it).
#include "engine/assets/DataAsset.h"

#include <cstddef>

class ConfigTableAsset : public DataAsset {
public:
    virtual size_t RecordCount() const = 0;
    // Whether a record has the integer key (false for string-keyed tables).
    virtual bool HasKey(int key) const = 0;
};
