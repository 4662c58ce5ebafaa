// Reading content JSON: the depth check before a parse counts brackets only
// where JSON has them (not inside strings or comments), and the reader gives
// what nlohmann's parser gives.
#include "engine/assets/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(JsonTextTest, OnlyBracketsOutsideStringsAndCommentsCountTowardsTheDepth) {
    struct Case {
        const char* text;
        bool fitsInTwo; // parses with at most two levels of nesting
    };
    for (auto [text, fitsInTwo] : {
             Case{R"({"a": [1]})", true},
             {R"({"a": [[1]]})", false},
             {R"({"a": "[[[[{{{{"})", true},
             {R"({"a": "\"[[[[\\", "b": [2]})", true},
             {"// [[[[ a comment\n{\"a\": [1]}", true},
             {"/* {{{{ [[[[ */ {\"a\": [1]} /* ]] */", true},
             {"{\"a\": [1]} // ends in a comment", true},
             {"/* never closed [[[[", false}, // not JSON at all
             {"[[1]]", true},
             {"[[[1]]]", false},
             {"{\"a\": [{\"b\": 1}]}", false},
             // A line comment that ends in a lone carriage return: the count
             // reads it to the next newline, so what follows is not counted.
             {"// [[\r{\"a\": [[1]]}", true},
         }) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(JsonText::Parse(text, out, error, 2), fitsInTwo) << text << ": " << error;
    }
}

// Content goes through a reader of our own, which must give exactly what
// nlohmann's parser (with comments allowed) gives, refuse what it refuses,
// and leave the error's wording to it.
namespace {

// Equal values of equal types: nlohmann's == calls 1, 1u and 1.0 equal and
// 0.0 equal to -0.0.
bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case nlohmann::json::value_t::object: {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !Same(ia.value(), ib.value())) return false;
        return true;
    }
    case nlohmann::json::value_t::array: {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    case nlohmann::json::value_t::number_float: {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
        return a == b;
    }
}

// The reference: nlohmann's own parse, comments allowed, no exceptions.
void ExpectAsTheParser(std::string_view text, const std::string& label) {
    nlohmann::json expected = nlohmann::json::parse(text.begin(), text.end(), nullptr, false, true);
    nlohmann::json got;
    std::string error;
    const bool ok = JsonText::Parse(text, got, error);
    ASSERT_EQ(ok, !expected.is_discarded()) << label << ": " << error;
    if (ok) {
        EXPECT_TRUE(Same(got, expected)) << label << ": got " << got.dump() << ", the parser gives "
                                         << expected.dump();
    } else {
        EXPECT_EQ(error.rfind("malformed JSON: [json.exception.", 0), 0u) << label << ": " << error;
        EXPECT_TRUE(got.is_null()) << label;
    }
}

std::vector<std::string> AssetJsonFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BULWARK_TEST_ASSETS))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(JsonTextTest, ReadsEveryValueAsTheParserDoes) {
    for (const char* text : {
             // numbers: the parser's typing (unsigned, signed, double) and rounding
             "0", "-0", "7", "-7", "18446744073709551615", "18446744073709551616", "99999999999999999999",
             "9223372036854775807", "-9223372036854775808", "-9223372036854775809", "1234567890123456789",
             "-0.0", "0.1", "0.30000000000000004", "1e22", "1e23", "1E-22", "1.5e-23", "123456789012345678.5",
             "9007199254740993.0", "4.9e-324", "1e-400", "2.2250738585072011e-308", "1.7976931348623157e308",
             "0.000001234", "100.000000000000000000001", "3.14159265358979323846264338327950288",
             "[1.0, 2.50, -3.125, 1e0, 1E+2, 1e-2]",
             // strings: escapes, surrogate pairs, UTF-8 as written
             R"("plain")", R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u0041\u00e9\u4e2d\u0000x")",
             R"("\ud83d\ude00")", R"("\uD834\uDD1E")", "\"\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80\"",
             // structures, whitespace and comments
             "{}", "[]", " { } ", "[[], {}, [[]]]", R"({"a": 1, "a": 2})", R"({"b": {"x": 1}, "b": [2]})",
             R"({"z": 1, "a": {"k": [true, false, null]}})", "// c\n{\"a\": /* in */ 1} // end",
             "/**/[1/**/,/* * / */2]", "{\"a\":1}\r\n", "//\r[1]", "[1] //", "\t\n\r [ 1 ] \t",
         })
        ExpectAsTheParser(text, text);
}

TEST(JsonTextTest, RefusesWhatTheParserRefusesWithItsMessage) {
    for (const char* text : {
             "", " ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a: 1}", "[01]", "[1.]", "[.5]", "[1e]",
             "[-]", "[+1]", "1e400", "-1e400", "[tru]", "nul", "\"abc", "\"a\nb\"", "\"\\x\"", "\"\\u12\"",
             "\"\\uD800\"", "\"\\uDC00\"", "\"\\uD800\\u0041\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
             "\"\xf4\x90\x80\x80\"", "\"\xe4\xb8\"", "[1] 2", "/* open", "/ [1]", "[1] /", "{} }",
         })
        ExpectAsTheParser(text, text);
}

TEST(JsonTextTest, LeavesRaritiesToTheParser) {
    // A byte-order mark, and a NUL byte, which ends the parser's input.
    for (std::string text : {std::string("\xef\xbb\xbf{\"a\": 1}"), std::string("{\"a\": 1}\0 junk", 14),
                             std::string("// a\0 b\n[1]", 11), std::string("\xef\xbb{}")})
        ExpectAsTheParser(text, "rarity of " + std::to_string(text.size()) + " bytes");
}

TEST(JsonTextTest, ReadsEveryAssetAndDamagedCopiesOfThemAsTheParserDoes) {
    const std::vector<std::string> files = AssetJsonFiles();
    ASSERT_GT(files.size(), 50u);
    std::mt19937 random(14);
    for (const std::string& file : files) {
        const std::string text = ReadAll(file);
        ExpectAsTheParser(text, file);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // Damage: a byte replaced, removed or repeated, at random places in the
    // smaller files (every kind of token meets every kind of damage).
    const std::string bytes = "{}[],:\"\\/*-+.0123456789eEtfnu \n\xc3\xa9\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string text = ReadAll(files[random() % files.size()]);
        if (text.size() > 20000) text.resize(20000); // damage near the start, cut further on
        for (int hits = 1 + static_cast<int>(random() % 3); hits > 0; --hits) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text[at] = bytes[random() % bytes.size()]; break;
            case 1: text.erase(at, 1); break;
            default: text.insert(at, 1, text[at]); break;
            }
        }
        ExpectAsTheParser(text, "damaged copy " + std::to_string(round));
        if (::testing::Test::HasFatalFailure()) return;
    }
}
