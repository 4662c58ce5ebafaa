#pragma once
// The configuration tables: every data asset under "Config", loaded once at
// start-up (LoadConfig) and filed under the full name of its class. Code asks
// for a table by type: ConfigManager::GetConfig<HeroConfig>(); a table asked
// for before LoadConfig is loaded on its own from "Config/<name>" (with the
// warning "资源没有被加载:") and stays filed.
//
// Bad content, and what the game does with it:
// - A record with a missing, mistyped or unusable field is left out of its
//   table with an error naming the file, the record's index and the field;
//   a duplicate key is reported and the first record wins (ConfigRecordCheck).
// - A table file that is missing or cannot be parsed is reported by the
//   asset loader; a table that ends up with no records, or a General whose
//   templates did not all load, is unusable. LoadConfig then writes one error
//   per unusable table, "配置不可用:" + the table + why, and keeps them in
//   ContentErrors(). The game still starts: an unusable table gives no
//   records and no pools (lookups give nothing, as for any missing record),
//   so the start-up reaches the battle and the log says exactly what is
//   missing. The game never crashes on content and never invents records.
// - Content the game needs beyond a table being non-empty (arrow levels 1 to
//   20, heroes 1 to 8, ordinary monsters 1 to 3 and at least one boss, the
//   flying arrow 1, wheel slices numbered from 1 without gaps, a world 1) is
//   checked the same way and reported as a content error.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/config/General.h"
#include "game/core/LogClass.h"
#include "game/core/Singleton.h"
#include "game/core/TypeName.h"

#include <string>
#include <unordered_map>
#include <vector>

class ConfigManager : public Singleton<ConfigManager> {
public:
    // Every loaded table, by the full type name of its class. Emptied by
    // Engine::Reset.
    static inline std::unordered_map<std::string, Ref<DataAsset>> dict;

    // Loads every data asset under "Config"; the first asset of a class wins.
    // Then checks that the game's tables are usable (above).
    void LoadConfig();

    // Table T, loaded on its own when LoadConfig has not filed it; nullptr
    // after the error "获取配置发生错误 没有找到此配置:" + name when it does
    // not exist.
    template <typename T> static T* GetConfig();

    General* general() const { return GetConfig<General>(); }

    // The problems LoadConfig found with the game's tables (empty: all usable).
    const std::vector<std::string>& ContentErrors() const { return contentErrors; }
    // Number of tables filed.
    static int TableCount() { return static_cast<int>(dict.size()); }

    ConfigManager();

private:
    static DataAsset* Find(const std::string& typeName);
    static void Add(const std::string& typeName, DataAsset* asset);
    // The last part of a dotted type name, as the single load looks it up.
    static std::string AssetName(const std::string& typeName);
    void CheckContent();

    std::vector<std::string> contentErrors;
};

template <typename T> T* ConfigManager::GetConfig() {
    const std::string& typeName = FullTypeNameOf<T>();
    if (DataAsset* found = Find(typeName)) return dynamic_cast<T*>(found);
    Debug::LogWarning("资源没有被加载:" + typeName);
    std::string name = AssetName(typeName);
    if (T* loaded = Resources::Load<T>("Config/" + name)) {
        Add(typeName, loaded);
        return loaded;
    }
    LogClass::ErrLog("获取配置发生错误 没有找到此配置:" + name, "ConfigManager");
    return nullptr;
}
