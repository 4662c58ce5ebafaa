#pragma once
// A text by key. The English text is the one shown; texts may be format
// strings ("{0}") filled by LanguageConfig::GetStringContent.
#include "game/config/BaseConfig.h"

#include <string>

class LanguageConfigInfo : public BaseConfig {
public:
    std::string key;
    std::string zh; // not read
    std::string en;

    int GetKey() const override { return 0; }
    const std::string& GetStrKey() const { return key; }
    std::string_view BadField() const override;
};
