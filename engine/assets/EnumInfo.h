#pragma once
// Names of the values of a registered enumeration (REGISTER_ENUM), so JSON
// may write a value by name. One table per enum type.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EnumInfo {
public:
    std::string name; // empty while the enum is not registered
    std::vector<std::pair<std::string, int64_t>> values;

    bool registered() const { return !name.empty(); }
    // The value named `valueName`; false when there is none.
    bool ValueOf(std::string_view valueName, int64_t& value) const;
    // The name of `value`, or nullptr.
    const std::string* NameOf(int64_t value) const;
    // "A, B, C", for messages.
    std::string ListNames() const;

    template <typename E> static EnumInfo& Of() {
        static EnumInfo info;
        return info;
    }
};
