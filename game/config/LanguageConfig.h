#pragma once
// Texts by key; the English text is shown.
#include "game/config/BaseStrConfigurationTable.h"
#include "game/config/LanguageConfigInfo.h"

#include <string>
#include <vector>

class LanguageConfig : public BaseStrConfigurationTable<LanguageConfigInfo> {
public:
    // The English text of `key`; a missing key writes the table's error and
    // the warning "not fin key:" + key, and gives `key` itself.
    std::string GetStringContent(const std::string& key) const;
    // The text of `key` as a format string, {0}, {1}, ... replaced by `args`.
    std::string GetStringContent(const std::string& key, const std::vector<std::string>& args) const;

protected:
    const char* KeyField() const override { return "key"; }
};
