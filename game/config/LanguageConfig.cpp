/*
 * Looks up the English text of a key and fills its placeholders. An unknown key falls back to the
 * key itself, so the caller still gets text to show.
 */
#include "game/config/LanguageConfig.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

REGISTER_DATA_ASSET(LanguageConfig, tableList);

std::string LanguageConfig::GetStringContent(const std::string& key) const {
    if (const LanguageConfigInfo* info = GetConfigInfoByKey(key)) return info->en;
    Debug::LogWarning("not fin key:" + key);
    return key;
}

std::string LanguageConfig::GetStringContent(const std::string& key,
                                             const std::vector<std::string>& args) const {
    // Order is kept, so args[0] fills {0}: "Wave {0}" with "7" gives "Wave 7".
    std::vector<FormatArg> list;
    list.reserve(args.size());
    for (const std::string& a : args)
        list.emplace_back(a);
    return FormatList(GetStringContent(key), list);
}
