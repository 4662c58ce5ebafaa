// The depth check before a parse counts brackets only where JSON has them:
// not inside strings (escaped quotes included) or comments.
#include "engine/assets/JsonText.h"

#include <nlohmann/json.hpp>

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
         }) {
        nlohmann::json out;
        std::string error;
        EXPECT_EQ(JsonText::Parse(text, out, error, 2), fitsInTwo) << text << ": " << error;
    }
}
