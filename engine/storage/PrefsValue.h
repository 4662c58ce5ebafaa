#pragma once
// One value of the key-value store: a 32-bit integer, a 32-bit float or a
// string, typed as it was written.
#include <cstdint>
#include <string>
#include <variant>

using PrefsValue = std::variant<int32_t, float, std::string>;

// The type codes a file store writes next to each value. They are part of the
// file format: never renumber them.
enum class PrefsType : int32_t { Int = 1, Float = 2, String = 3 };
