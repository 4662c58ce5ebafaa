#pragma once
// One registered field: its name as written in JSON and how to reach it.
#include "engine/assets/FieldAccess.h"

#include <memory>
#include <string>

struct FieldInfo {
    std::string name;
    std::shared_ptr<const FieldAccess> access;
};
