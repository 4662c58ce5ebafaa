#pragma once
// A record whose table owns a pool of copies of the record's template.
#include "game/config/BaseConfig.h"

#include <string>

class Node;

class BasePoolConfig : public BaseConfig {
public:
    // The key of the record's pool.
    virtual std::string GetPoolKey() const = 0;
    // What the record's pool copies.
    virtual Node* GetPrefab() const = 0;
};
