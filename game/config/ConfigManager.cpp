/*
 * Files data assets under their runtime class name and reports what the game would lack.
 * LoadConfig fills the shared dict, then CheckContent goes over it twice: first for absent or
 * empty tables, then for gaps in the keys that are needed. Both passes only log and collect texts,
 * so start-up continues whatever they find. The dict is static and not tied to a manager object,
 * and a module registered with the engine empties it on reset.
 */
#include "game/config/ConfigManager.h"

#include "engine/core/Format.h"
#include "engine/platform/Engine.h"
#include "game/config/ConfigTableAsset.h"

#include <typeinfo>

namespace {
// Engine::Reset unloads every asset: the filed tables go with them.
class ConfigResetModule : public EngineModule {
public:
    void OnReset() override { ConfigManager::dict.clear(); }
};

// Called from Add as well as the constructor, because the static GetConfig can file a table before
// a manager exists. The flag keeps the module from being registered twice.
void EnsureResetModule() {
    static ConfigResetModule module;
    static bool registered = false;
    if (!registered) {
        Engine::RegisterModule(&module);
        registered = true;
    }
}

// What the game needs of a table's keys.
struct KeyNeed {
    const char* table;
    int first;
    int last; // 0: up to the number of records
};
constexpr KeyNeed kKeyNeeds[] = {
    {"ArrowConfig", 1, 20},    {"HeroConfig", 1, 8}, {"MonsterPrefabConfig", 1, 4},
    {"SendArrowConfig", 1, 1}, {"SpinConfig", 1, 0}, {"WorldInfoConfig", 1, 1},
};
constexpr const char* kTables[] = {
    "General",         "SpriteConfig", "LanguageConfig",      "Sound",           "SpinConfig", "StoreConfig",
    "WorldInfoConfig", "ArrowConfig",  "MonsterPrefabConfig", "SendArrowConfig", "HeroConfig"};
} // namespace

ConfigManager::ConfigManager() {
    EnsureResetModule();
}

DataAsset* ConfigManager::Find(const std::string& typeName) {
    auto it = dict.find(typeName);
    return it == dict.end() ? nullptr : it->second.get();
}

void ConfigManager::Add(const std::string& typeName, DataAsset* asset) {
    EnsureResetModule();
    dict[typeName] = asset;
}

// Returns the part between the first and second dot, or the whole name if it has none: "A.B" gives
// "B", and so does "A.B.C".
std::string ConfigManager::AssetName(const std::string& typeName) {
    auto dot = typeName.find('.');
    if (dot == std::string::npos) return typeName;
    auto next = typeName.find('.', dot + 1);
    return typeName.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

void ConfigManager::LoadConfig() {
    std::vector<DataAsset*> assets = Resources::LoadAll<DataAsset>("Config");
    Log(Format("加载到{0}个配置", static_cast<int>(assets.size())));
    for (DataAsset* asset : assets) {
        const std::string& key = FullTypeName(typeid(*asset));
        // A table that GetConfig already loaded on its own keeps its place, so pointers handed out
        // earlier still match the filed one.
        if (!Find(key)) Add(key, asset);
    }
    CheckContent();
}

void ConfigManager::CheckContent() {
    contentErrors.clear();
    auto problem = [this](const std::string& table, const std::string& why) {
        std::string text = "配置不可用:" + table + ": " + why;
        ErrLog(text);
        contentErrors.push_back(std::move(text));
    };
    for (const char* table : kTables) {
        DataAsset* asset = Find(table);
        if (!asset) {
            problem(table, "Config/" + std::string(table) +
                               ".json is missing or unreadable; the game plays without it");
            continue;
        }
        if (auto* general = dynamic_cast<General*>(asset)) {
            // General is judged by its templates, not by a record count.
            if (const char* missing = general->MissingTemplate())
                problem(table, std::string("the template ") + missing + " did not load");
        } else if (auto* t = dynamic_cast<ConfigTableAsset*>(asset); t && t->RecordCount() == 0) {
            problem(table, "no usable records; the game plays without them");
        }
    }
    for (const KeyNeed& need : kKeyNeeds) {
        // dynamic_cast turns a null pointer into null, so a table that was not filed is skipped by
        // the next check.
        auto* t = dynamic_cast<ConfigTableAsset*>(Find(need.table));
        if (!t || t->RecordCount() == 0) continue; // reported above
        // With last at 0 the record count is the upper bound: three records keyed 1, 2 and 4 need
        // keys 1 to 3, so 3 is reported.
        int last = need.last ? need.last : static_cast<int>(t->RecordCount());
        for (int key = need.first; key <= last; ++key)
            if (!t->HasKey(key)) {
                problem(need.table, "no record with the key " + std::to_string(key) + " (keys " +
                                        std::to_string(need.first) + " to " + std::to_string(last) +
                                        " are needed)");
                // One error per table is enough, so only the lowest absent key is named.
                break;
            }
    }
}
