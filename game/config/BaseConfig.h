#pragma once
// A record of a configuration table. Records are plain values read from the
// table's data asset; the table owns them for the whole run and hands out
// pointers to them.
#include <string_view>

class BaseConfig {
public:
    virtual ~BaseConfig() = default;
    // The record's key in its table.
    virtual int GetKey() const = 0;
    // The name of the first field whose value the game cannot play with (a
    // missing template, a key out of range, ...), or empty when the record is
    // usable. Records that fail are left out of their table when it loads.
    virtual std::string_view BadField() const { return {}; }
};
