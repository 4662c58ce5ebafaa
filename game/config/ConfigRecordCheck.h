#pragma once
// The content check of configuration tables, run when a table loads.
//
// Policy for bad content:
// - A record with a missing field, a value of the wrong kind (a text where a
//   number belongs, an enumeration name that does not exist) or a value the
//   game cannot play with (BaseConfig::BadField: a template that did not
//   load, a key out of range, a time of 0 seconds) is left out of its table,
//   with one error: "Config/HeroConfig.json: record 3: field 'AttackTimes':
//   missing; the record is left out". (The asset loader has already logged
//   the value it could not read or the reference it could not load.) The
//   file is taken to be "Config/" + the asset's name + ".json"; for a table
//   read from elsewhere only the values are checked.
// - A record whose key is already taken stays in the list but not in the
//   index (the first wins), with one warning naming both records.
// Fields registered as optional (notes for editors, values the game does not
// read) may be absent.
//
// Records register their fields for the check and for the asset loader in
// one go, in their .cpp:
//   REGISTER_CONFIG_RECORD(ArrowConfigInfo, ID, Prefab);
//   CONFIG_OPTIONAL_FIELDS(SpriteInfo, Explain);
#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumInfo.h"
#include "engine/assets/LazyRef.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/core/LogClass.h"
#include "game/core/TypeName.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

struct ConfigFieldRule {
    enum class Kind { Bool, Integer, Number, Text, Enum, Reference, Other };
    std::string name;
    Kind kind = Kind::Other;
    const EnumInfo* enumInfo = nullptr;
    bool optional = false;

    template <typename M> static ConfigFieldRule Of(const char* fieldName) {
        ConfigFieldRule r;
        r.name = fieldName;
        if constexpr (std::is_same_v<M, bool>)
            r.kind = Kind::Bool;
        else if constexpr (std::is_integral_v<M>)
            r.kind = Kind::Integer;
        else if constexpr (std::is_floating_point_v<M>)
            r.kind = Kind::Number;
        else if constexpr (std::is_same_v<M, std::string>)
            r.kind = Kind::Text;
        else if constexpr (std::is_enum_v<M>) {
            r.kind = Kind::Enum;
            r.enumInfo = &EnumInfo::Of<M>();
        } else if constexpr (IsRef<M>::value)
            r.kind = Kind::Reference;
        return r;
    }

private:
    template <typename M> struct IsRef : std::false_type {};
    template <typename M> struct IsRef<Ref<M>> : std::true_type {};
    template <typename M> struct IsRef<LazyRef<M>> : std::true_type {};
};

class ConfigRecordCheck {
public:
    static bool Register(std::type_index recordType, std::initializer_list<ConfigFieldRule> rules);
    static bool SetOptional(std::type_index recordType, std::initializer_list<const char*> fieldNames);
    static const std::vector<ConfigFieldRule>* RulesOf(std::type_index recordType);

    // The table's file as messages name it: "Config/" + asset name + ".json".
    static std::string FileOf(const DataAsset& table);

    // For each of `count` records of the table's file, the first problem of
    // its fields ("field 'ID': missing"), or an empty text. Empty when the
    // file cannot be read or does not hold exactly `count` records (the
    // records did not come from it).
    static std::vector<std::string> FieldProblems(const std::string& file, std::type_index recordType,
                                                  size_t count);

    // Runs the check on a table's records (see the policy above).
    template <typename T, typename KeyOf>
    static void CheckRecords(const DataAsset& table, std::vector<T>& records, const char* keyField,
                             KeyOf keyOf);

private:
    // "did not load" for a reference, "not a usable value" otherwise.
    static const char* UnusableText(std::type_index recordType, std::string_view fieldName);
    static void Report(const DataAsset& table, const std::string& text, bool error);
};

template <typename T, typename KeyOf>
void ConfigRecordCheck::CheckRecords(const DataAsset& table, std::vector<T>& records, const char* keyField,
                                     KeyOf keyOf) {
    const std::string file = FileOf(table);
    std::vector<std::string> problems = FieldProblems(file, std::type_index(typeid(T)), records.size());
    problems.resize(records.size());
    std::vector<bool> keep(records.size(), true);
    std::unordered_map<std::string, size_t> firstWithKey;
    for (size_t i = 0; i < records.size(); ++i) {
        std::string problem = problems[i];
        if (problem.empty()) {
            std::string_view bad = records[i].BadField();
            if (!bad.empty()) problem = "field '" + std::string(bad) + "': " + UnusableText(typeid(T), bad);
        }
        if (!problem.empty()) {
            Report(table,
                   file + ": record " + std::to_string(i) + ": " + problem + "; the record is left out",
                   true);
            keep[i] = false;
            continue;
        }
        std::string key = keyOf(records[i]);
        auto [it, added] = firstWithKey.try_emplace(key, i);
        if (!added)
            Report(table,
                   file + ": record " + std::to_string(i) + ": field '" + keyField + "': the key " + key +
                       " is already taken by record " + std::to_string(it->second) +
                       "; the first one is used",
                   false);
    }
    size_t out = 0;
    for (size_t i = 0; i < records.size(); ++i)
        if (keep[i]) {
            if (out != i) records[out] = records[i];
            ++out;
        }
    records.resize(out);
}

#define BULWARK_CONFIG_FIELD_RULE(T, f) ConfigFieldRule::Of<decltype(T::f)>(#f),
#define BULWARK_CONFIG_FIELD_NAME(T, f) #f,

#define REGISTER_CONFIG_RECORD(Type, ...)                                                                    \
    REGISTER_STRUCT(Type, __VA_ARGS__);                                                                      \
    BULWARK_REGISTRAR = ConfigRecordCheck::Register(                                                         \
        std::type_index(typeid(Type)), {BULWARK_FOR_EACH(BULWARK_CONFIG_FIELD_RULE, Type, __VA_ARGS__)})
#define CONFIG_OPTIONAL_FIELDS(Type, ...)                                                                    \
    BULWARK_REGISTRAR = ConfigRecordCheck::SetOptional(                                                      \
        std::type_index(typeid(Type)), {BULWARK_FOR_EACH(BULWARK_CONFIG_FIELD_NAME, Type, __VA_ARGS__)})
