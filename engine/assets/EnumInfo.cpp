/*
 * Searches one enum's name table from front to back in either direction, so the first entry wins
 * when a name or a value appears twice.
 */
#include "engine/assets/EnumInfo.h"

bool EnumInfo::ValueOf(std::string_view valueName, int64_t& value) const {
    for (const auto& [n, v] : values) {
        if (n == valueName) {
            value = v;
            return true;
        }
    }
    return false;
}

const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

std::string EnumInfo::ListNames() const {
    std::string out;
    for (const auto& [n, v] : values) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}
