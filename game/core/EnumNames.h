#pragma once
// Member names of the game's enumerations, for stores and messages:
//   ENUM_NAMES(GameState, None, Loading, InitManger)        // values 0, 1, 2, ...
//   ENUM_NAMES_LIST(BuffType, {BuffType::None, "None"}, {BuffType::AutoCollect, "AutoCollect"})
// placed at namespace scope after the enumeration (in its header).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enum_detail {
std::vector<std::string> SplitNames(const char* list);
template <typename E> std::vector<std::pair<E, std::string>> Sequential(const char* list) {
    std::vector<std::pair<E, std::string>> out;
    auto names = SplitNames(list);
    for (size_t i = 0; i < names.size(); ++i) out.emplace_back(static_cast<E>(i), names[i]);
    return out;
}
} // namespace enum_detail

template <typename E> struct EnumNames; // specialised by ENUM_NAMES / ENUM_NAMES_LIST

#define ENUM_NAMES(E, ...)                                                                                             \
    template <> struct EnumNames<E> {                                                                                  \
        static const std::vector<std::pair<E, std::string>>& Entries() {                                              \
            static const auto entries = enum_detail::Sequential<E>(#__VA_ARGS__);                                      \
            return entries;                                                                                            \
        }                                                                                                              \
    }

#define ENUM_NAMES_LIST(E, ...)                                                                                        \
    template <> struct EnumNames<E> {                                                                                  \
        static const std::vector<std::pair<E, std::string>>& Entries() {                                              \
            static const std::vector<std::pair<E, std::string>> entries = {__VA_ARGS__};                              \
            return entries;                                                                                            \
        }                                                                                                              \
    }

// The member name, or the number as text when the value has no name.
template <typename E> std::string EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::Entries())
        if (v == value) return name;
    return std::to_string(static_cast<long long>(value));
}

// The member of that exact (case-sensitive) name, if any.
template <typename E> std::optional<E> EnumParse(std::string_view text) {
    for (const auto& [v, name] : EnumNames<E>::Entries())
        if (name == text) return v;
    return std::nullopt;
}
