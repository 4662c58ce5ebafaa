#pragma once
// Loads every configuration table (stand-in until the tables land).
#include "game/core/Singleton.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    void LoadConfig() { loaded = true; }
    bool loaded = false;
};
