/*
 * Checks the raw JSON of a table's records against field rules registered per record type.
 * Register and SetOptional fill a shared rule map; FieldProblems reads the table's file again and
 * tests each record's fields, with ValueProblem judging a single value. UnusableText and Report
 * supply the wording and the logging for what is found. An empty text means "no problem"
 * throughout.
 */
#include "game/config/ConfigRecordCheck.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace {
// The map lives inside the function so that it is built on first use; a Register call made during
// another file's static initialisation therefore finds it ready.
std::map<std::type_index, std::vector<ConfigFieldRule>>& Rules() {
    static std::map<std::type_index, std::vector<ConfigFieldRule>> rules;
    return rules;
}

// What is wrong with one value, or empty.
std::string ValueProblem(const ConfigFieldRule& rule, const nlohmann::json& v) {
    using Kind = ConfigFieldRule::Kind;
    switch (rule.kind) {
    case Kind::Bool:
        return v.is_boolean() ? "" : "expected true or false, got " + JsonText::Preview(v);
    case Kind::Integer:
        if (v.is_number_integer()) return "";
        // A whole number written as a float passes: 3.0 is accepted, 3.5 is not.
        if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) return "";
        return "expected a whole number, got " + JsonText::Preview(v);
    case Kind::Number:
        return v.is_number() ? "" : "expected a number, got " + JsonText::Preview(v);
    case Kind::Text:
        return v.is_string() ? "" : "expected a text, got " + JsonText::Preview(v);
    case Kind::Enum: {
        const EnumInfo* info = rule.enumInfo;
        // Without registered names there is nothing to compare with, so the value is let through.
        if (!info || !info->registered()) return "";
        int64_t value = 0;
        if (v.is_string() && info->ValueOf(v.get_ref<const std::string&>(), value)) return "";
        // Enums may be given by name or by whole-number value, but unlike the Integer kind a float
        // such as 1.0 is refused.
        if (v.is_number_integer() && info->NameOf(v.get<int64_t>())) return "";
        return "expected one of " + info->ListNames() + ", got " + JsonText::Preview(v);
    }
    case Kind::Reference:
        if (v.is_string() && !v.get_ref<const std::string&>().empty()) return "";
        return "expected a reference \"@Path\", got " + JsonText::Preview(v);
    case Kind::Other:
        return "";
    }
    return "";
}
} // namespace

bool ConfigRecordCheck::Register(std::type_index recordType, std::initializer_list<ConfigFieldRule> rules) {
    // Replaces earlier rules of the type, along with any optional marks set on them.
    Rules()[recordType].assign(rules.begin(), rules.end());
    return true;
}

// Must follow Register for the same type: a name that has no rule yet is passed over silently and
// still returns true.
bool ConfigRecordCheck::SetOptional(std::type_index recordType,
                                    std::initializer_list<const char*> fieldNames) {
    auto& rules = Rules()[recordType];
    for (const char* name : fieldNames)
        for (ConfigFieldRule& r : rules)
            if (r.name == name) r.optional = true;
    return true;
}

const std::vector<ConfigFieldRule>* ConfigRecordCheck::RulesOf(std::type_index recordType) {
    auto it = Rules().find(recordType);
    return it == Rules().end() ? nullptr : &it->second;
}

std::string ConfigRecordCheck::FileOf(const DataAsset& table) {
    return "Config/" + table.name + ".json";
}

// Returns either an empty vector, when the check could not be made (no rules, unreadable or
// unparsable file, no matching list), or one text per record. For three records whose second lacks
// ID, that is "", "field 'ID': missing", "".
std::vector<std::string> ConfigRecordCheck::FieldProblems(const std::string& file, std::type_index recordType,
                                                          size_t count) {
    std::vector<std::string> problems;
    const std::vector<ConfigFieldRule>* rules = RulesOf(recordType);
    std::string text;
    if (!rules || !Resources::ReadText(file, text)) return problems;
    nlohmann::json j;
    std::string why;
    if (!JsonText::Parse(text, j, why)) return problems;
    if (!j.is_object() || !j.contains("tableList")) return problems;
    const nlohmann::json& list = j["tableList"];
    // Problems are matched to loaded records by position, so differing sizes would blame the wrong
    // record. The count must therefore be taken before any record is removed.
    if (!list.is_array() || list.size() != count) return problems;
    problems.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& record = list[i];
        if (!record.is_object()) {
            problems[i] = "expected an object of fields, got " + JsonText::Preview(record);
            continue;
        }
        for (const ConfigFieldRule& rule : *rules) {
            auto it = record.find(rule.name);
            std::string problem;
            if (it == record.end()) {
                if (!rule.optional) problem = "missing";
            } else {
                problem = ValueProblem(rule, *it);
            }
            if (!problem.empty()) {
                problems[i] = "field '" + rule.name + "': " + problem;
                // Only the first failing field is kept, in the order the rules were registered.
                break;
            }
        }
    }
    return problems;
}

const char* ConfigRecordCheck::UnusableText(std::type_index recordType, std::string_view fieldName) {
    // A reference field can hold well-formed text and still resolve to nothing, so it gets its own
    // wording; unknown fields and types fall through to the general one.
    if (const std::vector<ConfigFieldRule>* rules = RulesOf(recordType))
        for (const ConfigFieldRule& r : *rules)
            if (r.name == fieldName && r.kind == ConfigFieldRule::Kind::Reference) return "did not load";
    return "not a usable value";
}

void ConfigRecordCheck::Report(const DataAsset& table, const std::string& text, bool error) {
    // typeid on the reference yields the table's actual class, not DataAsset, so the log names the
    // concrete table.
    const std::string& typeName = FullTypeName(typeid(table));
    if (error)
        LogClass::ErrLog(text, typeName);
    else
        LogClass::WarnLog(text, typeName);
}
