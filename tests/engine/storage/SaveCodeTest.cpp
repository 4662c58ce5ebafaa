// The save as one text code: everything comes back exactly, and a code that
// is not whole, or is newer than the game, is refused with a message.
#include "engine/storage/SaveCode.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Rows of all three value types, with the cases that are easily lost: an int at its maximum, a
// NaN, a negative zero, an empty string, and text with UTF-8 bytes, quotes and a line break.
SaveCode::Rows Sample() {
    return {{"CreateArrowCount", int32_t{-100}},
            {"HeroInfo_1_level", std::numeric_limits<int32_t>::max()},
            {"Player_Gold_World_0", std::string("1.23456789012346E+17")},
            {"WorldInfo_wave", int32_t{57}},
            {"f", std::numeric_limits<float>::quiet_NaN()},
            {"g", -0.0f},
            {"name", std::string("Ada \xe5\x9f\x8e \"quoted\"\n")},
            {"empty", std::string()}};
}

// Floats are compared by bits because == fails for a NaN and ignores the sign of zero. The index
// check comes first, so std::get<float>(b) cannot throw.
bool SameBits(const PrefsValue& a, const PrefsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace

TEST(SaveCode, EveryRowComesBackExactly) {
    const SaveCode::Rows rows = Sample();
    const std::string code = SaveCode::Encode(rows);
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(code.rfind("BW1.", 0), 0u) << code;
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."), std::string::npos);
    // A code pasted with line breaks and spaces reads the same.
    std::string wrapped;
    // Puts a line break and two spaces before every 20th character, the very first included, so
    // leading space is covered as well.
    for (size_t i = 0; i < code.size(); ++i)
        wrapped += (i % 20 == 0 ? "\n  " : "") + std::string(1, code[i]);
    for (const std::string& text : {code, wrapped + "\n"}) {
        const SaveCode::Decoded d = SaveCode::Decode(text);
        ASSERT_TRUE(d.ok) << d.error;
        ASSERT_EQ(d.rows.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(d.rows[i].first, rows[i].first);
            EXPECT_TRUE(SameBits(d.rows[i].second, rows[i].second)) << rows[i].first;
        }
    }
    // No rows is a valid save and not an error, unlike an empty text.
    const SaveCode::Decoded none = SaveCode::Decode(SaveCode::Encode({}));
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.rows.empty());
}

TEST(SaveCode, DamagedOrNewerCodesAreRefusedWithAMessage) {
    const std::string code = SaveCode::Encode(Sample());
    std::string changed = code;
    // Swaps in 'B' if the character is 'A' and 'A' otherwise, so the code is sure to differ.
    changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';
    std::string lastChanged = code;
    lastChanged.back() = lastChanged.back() == '0' ? '1' : '0';
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // "BW1." takes up positions 0 to 3, so the search from 4 finds the next dot, and that case
    // loses everything from there on. The foreign character replaces one and keeps the length; the
    // added one makes the code longer.
    const Case cases[] = {
        {"one character changed", changed, "damaged"},
        {"the check changed", lastChanged, "damaged"},
        {"cut short", code.substr(0, code.size() - 12), "damaged"},
        {"the end missing", code.substr(0, code.find('.', 4)), "damaged"},
        {"a character added", code.substr(0, 10) + "x" + code.substr(10), "damaged"},
        {"a foreign character", code.substr(0, 10) + "*" + code.substr(11), "damaged"},
        {"a newer version", "BW2" + code.substr(3), "newer version"},
        {"no version", "BW" + code.substr(3), "damaged"},
        {"not a code", "hello", "not a Bulwark save code"},
        {"empty", "  \n", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveCode::Decoded d = SaveCode::Decode(c.text);
        EXPECT_FALSE(d.ok);
        // A refused code yields no rows at all, so a caller cannot take over part of a save.
        EXPECT_TRUE(d.rows.empty());
        EXPECT_NE(d.error.find(c.says), std::string::npos) << d.error;
    }
}
