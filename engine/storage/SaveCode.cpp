/*
 * Turns rows into one line of text and back. Encode writes the rows as JSON, compresses them
 * behind a four-byte length and adds a checksum of the uncompressed JSON; Decode undoes these
 * steps in reverse and checks each result before the next step uses it. A refusal returns a fresh
 * Decoded with only a message, so rows read before a bad one never reach the caller.
 */
#include "engine/storage/SaveCode.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <variant>

namespace SaveCode {
namespace {

// A character's position is its six-bit value. FromBase64 spells out the same order as ranges, so
// the two must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A store of the game is a few kilobytes; anything far beyond is not a save.
constexpr uLong kMaxRowsBytes = 64u << 20;

// A float travels as its bits (the web toolchain's library has no std::bit_cast).
uint32_t BitsOf(float value) {
    // Copying the bits keeps -0 and NaN payloads, which decimal text could lose. 1.0f becomes
    // 0x3f800000, or 1065353216 in the JSON.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ToBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // At most 4 bits wait here from earlier bytes, so old bits shifted out of the top have
        // already been written.
        buffer = buffer << 8 | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 63];
        }
    }
    // Pads the last bits with zeros and adds no "=". The single byte 0xff gives 63 and then 48, so
    // the text is "_w".
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
    return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        if (v < 0) return false;
        buffer = buffer << 6 | static_cast<uint32_t>(v);
        bits += 6;
        // Two characters bring 12 bits: one byte goes out, and the 4 bits of padding from ToBase64
        // stay behind.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return true;
}

// Keeps leading zeros, as in 0x1a2b giving "00001a2b", because Decode compares the check as text.
std::string Hex8(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

uint32_t Crc(const std::string& bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

Decoded Refuse(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

constexpr const char* kDamaged = "This save code is damaged: part of it is missing or changed. Copy it again, whole.";

} // namespace

std::string Encode(const Rows& rows) {
    nlohmann::json list = nlohmann::json::array();
    // The type code is needed because a float's bits look like any other integer in JSON.
    for (const auto& [key, value] : rows) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            list.push_back({key, static_cast<int>(PrefsType::Int), *i});
        else if (const float* f = std::get_if<float>(&value))
            list.push_back({key, static_cast<int>(PrefsType::Float), BitsOf(*f)});
        else
            list.push_back({key, static_cast<int>(PrefsType::String), std::get<std::string>(value)});
    }
    // Texts that are not UTF-8 are carried byte for byte.
    const std::string json =
        nlohmann::json{{"rows", list}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
    // The worst-case size makes room for the output; compress2 then sets size to the bytes really
    // written, and the resize below trims the rest.
    uLongf size = compressBound(static_cast<uLong>(json.size()));
    std::string packed(4 + size, '\0');
    // Stored with the highest byte first: a length of 300 becomes 00 00 01 2c.
    const uint32_t length = static_cast<uint32_t>(json.size());
    for (int i = 0; i < 4; ++i)
        packed[static_cast<size_t>(i)] = static_cast<char>(length >> (24 - 8 * i));
    compress2(reinterpret_cast<Bytef*>(packed.data() + 4), &size, reinterpret_cast<const Bytef*>(json.data()),
              static_cast<uLong>(json.size()), Z_BEST_COMPRESSION);
    packed.resize(4 + size);
    return "BW" + std::to_string(kVersion) + "." + ToBase64(packed) + "." + Hex8(Crc(json));
}

Decoded Decode(std::string_view pasted) {
    std::string code;
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // can have for non-ASCII text.
    for (char c : pasted)
        if (!std::isspace(static_cast<unsigned char>(c))) code += c;
    if (code.empty()) return Refuse("There is no save code here: the text is empty.");
    if (code.rfind("BW", 0) != 0) return Refuse("This is not a Bulwark save code (it should start with \"BW\").");
    const size_t dot = code.find('.');
    // With a single dot both searches meet at the same place and the code is refused. A third dot
    // falls inside the data, where FromBase64 rejects it.
    const size_t lastDot = code.rfind('.');
    if (dot == std::string::npos || lastDot == dot) return Refuse(kDamaged);
    const std::string versionText = code.substr(2, dot - 2);
    if (versionText.empty() || versionText.size() > 6 ||
        versionText.find_first_not_of("0123456789") != std::string::npos)
        return Refuse(kDamaged);
    // Cannot throw: the text is one to six digits, so at most 999999.
    const int version = std::stoi(versionText);
    // Judged before the data is touched, so a code in a later layout gets the advice to update and
    // is not called damaged.
    if (version > kVersion)
        return Refuse("This save code was made by a newer version of Bulwark (code version " + versionText +
                      "; this one reads up to " + std::to_string(kVersion) + "). Update the game to use it.");
    if (version < 1) return Refuse(kDamaged);

    std::string packed;
    if (!FromBase64(std::string_view(code).substr(dot + 1, lastDot - dot - 1), packed) || packed.size() < 4)
        return Refuse(kDamaged);
    uLong length = 0;
    for (int i = 0; i < 4; ++i)
        length = length << 8 | static_cast<unsigned char>(packed[static_cast<size_t>(i)]);
    // The length is read from the code itself and sizes the buffer below. Four bytes can claim
    // almost 4 GiB, so it is bounded before anything is allocated.
    if (length > kMaxRowsBytes) return Refuse(kDamaged);
    std::string json(length, '\0');
    // Holds the room available going in and the bytes written coming out. Longer data makes
    // uncompress fail, and shorter data is caught by comparing size with length.
    uLongf size = length;
    if (uncompress(reinterpret_cast<Bytef*>(json.data()), &size, reinterpret_cast<const Bytef*>(packed.data() + 4),
                   static_cast<uLong>(packed.size() - 4)) != Z_OK ||
        size != length)
        return Refuse(kDamaged);
    if (Hex8(Crc(json)) != code.substr(lastDot + 1)) return Refuse(kDamaged);

    // With exceptions off, bad JSON comes back as a discarded value. The test for "rows" must
    // precede the lookup, since operator[] on a const object requires the key to exist.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("rows") || !parsed["rows"].is_array())
        return Refuse(kDamaged);
    Decoded d;
    for (const auto& row : parsed["rows"]) {
        // The shape is checked first because get throws on a value of the wrong JSON type.
        if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_number_integer())
            return Refuse(kDamaged);
        const int type = row[1].get<int>();
        const nlohmann::json& value = row[2];
        // Code and JSON type must agree, and one row that fits no case refuses the whole code.
        // Integers may be negative, but float bits are always unsigned: -1.0f travels as
        // 3212836864.
        if (type == static_cast<int>(PrefsType::Int) && value.is_number_integer())
            d.rows.emplace_back(row[0].get<std::string>(), value.get<int32_t>());
        else if (type == static_cast<int>(PrefsType::Float) && value.is_number_unsigned())
            d.rows.emplace_back(row[0].get<std::string>(), FloatOf(value.get<uint32_t>()));
        else if (type == static_cast<int>(PrefsType::String) && value.is_string())
            d.rows.emplace_back(row[0].get<std::string>(), value.get<std::string>());
        else
            return Refuse(kDamaged);
    }
    d.ok = true;
    return d;
}

} // namespace SaveCode
