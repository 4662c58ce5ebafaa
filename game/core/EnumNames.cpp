/*
 * Splits the stringised member list of ENUM_NAMES at commas, dropping spaces, tabs and newlines,
 * so "None, Loading" gives "None" and "Loading" in order.
 */
#include "game/core/EnumNames.h"

namespace enum_detail {
std::vector<std::string> SplitNames(const char* list) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = list;; ++p) {
        if (*p == ',' || *p == '\0') {
            out.push_back(cur);
            cur.clear();
            if (*p == '\0') break;
        } else if (*p != ' ' && *p != '\n' && *p != '\t') {
            cur += *p;
        }
    }
    return out;
}
} // namespace enum_detail
