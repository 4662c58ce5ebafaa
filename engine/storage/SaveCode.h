#pragma once
// The whole store as one line of text a player can copy, mail or keep in a
// file, and read back:
//
//   BW<version>.<data>.<check>
//
// <data> is the rows (key, type, value; floats by their bits, so every value
// comes back exactly as it was) as JSON, compressed with zlib and preceded by
// its length, in the URL-safe base64 alphabet (A-Z a-z 0-9 - _). <check> is
// the CRC-32 of the uncompressed rows in eight hex digits. Spaces and line
// breaks inside a pasted code are ignored. Decoding refuses, with a message
// for the player, a code that is damaged (any character changed, added or
// lost) or was written by a newer version.
#include "engine/storage/PrefsValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SaveCode {

using Rows = std::vector<std::pair<std::string, PrefsValue>>;

inline constexpr int kVersion = 1;

std::string Encode(const Rows& rows);

struct Decoded {
    bool ok = false;
    std::string error; // for the player when !ok
    Rows rows;
};
Decoded Decode(std::string_view code);

} // namespace SaveCode
