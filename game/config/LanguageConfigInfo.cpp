/*
 * Registers a text record, with zh optional, and rejects an empty key; an empty en passes
 * BadField.
 */
#include "game/config/LanguageConfigInfo.h"

#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(LanguageConfigInfo, key, zh, en);
CONFIG_OPTIONAL_FIELDS(LanguageConfigInfo, zh);

std::string_view LanguageConfigInfo::BadField() const {
    if (key.empty()) return "key";
    return {};
}
