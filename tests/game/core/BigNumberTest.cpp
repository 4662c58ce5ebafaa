/*
 * Pins down how a double is turned into short game text: scaled by thousands, rounded, and
 * followed by a unit. The text tests are tables of value and expected string, covering ordinary
 * values, rounding at the edges, negatives and values that are not finite. The rest check the unit
 * for a given index, its logged range errors, and the arithmetic operators.
 */
#include "game/core/BigNumber.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>

using MathSelf::BigNumber;

namespace {

struct TextCase {
    double value;
    const char* text;
};

} // namespace

TEST(BigNumberText, ShowsAtMostAFewDigitsAndAUnit) {
    // From 100 upwards one decimal remains, below that up to two, and trailing zeros go. 123456789
    // is 123.456789 million and shows as 123.5M. DBL_MAX is about 179.77 times 1000 to the power
    // 102, so it shows 179.8 with unit 102, "dt".
    for (auto [value, text] : {
             TextCase{0, "0"},
             {950, "950"},
             {1000, "1K"},
             {1500, "1.5K"},
             {100000, "100K"},
             {150000, "150K"},
             {100500, "100.5K"},
             {123456789, "123.5M"},
             {2.5e9, "2.5B"},
             {7.25e12, "7.25T"},
             {1e15, "1aa"},
             {1e18, "1ab"},
             {1e90, "1az"},
             {1e93, "1ba"},
             {DBL_MAX, "179.8dt"},
             {0.5, "0.5"},
             {12.34, "12.34"},
         })
        EXPECT_EQ(BigNumber(value).ToString(), text) << value;
}

TEST(BigNumberText, RoundingCanCarryIntoTheBoundaryOfTheLowerUnit) {
    for (auto [value, text] : {
             // The unit is chosen before rounding and not revised afterwards. 999999 is 999.999 K,
             // which rounds to 1000 and keeps its K instead of becoming 1M.
             TextCase{99999, "100K"},      // 99.999 -> 100.00
             {999999, "1000K"},            // 999.999 -> 1000.0
             {999999999999999.0, "1000T"}, // fifteen nines
             {999.996, "1000"},
         })
        EXPECT_EQ(BigNumber(value).ToString(), text) << value;
}

TEST(BigNumberText, RoundsHalfToEven) {
    // Each value times the rounding scale is an exact .5 in binary.
    for (auto [value, text] : {
             // 1125 is 1.125 K and goes down to the even digit, 1.12, while 1375 goes up to 1.38.
             // With one decimal, 100.25 gives 100.2 and 100.75 gives 100.8.
             TextCase{0.125, "0.12"},
             {0.375, "0.38"},
             {1125, "1.12K"},
             {1375, "1.38K"},
             {100250, "100.2K"},
             {100750, "100.8K"},
             {-0.125, "-0.12"},
         })
        EXPECT_EQ(BigNumber(value).ToString(), text) << value;
}

TEST(BigNumberText, NegativeValuesShowInFullWithTwoDecimalsAtMost) {
    for (auto [value, text] : {
             // Negative values get no unit. Very large ones switch to exponent form with at most
             // 15 significant digits, as the last case shows.
             TextCase{-1500, "-1500"},
             {-1234.567, "-1234.57"},
             {-123456789, "-123456789"},
             {-0.001, "0"}, // rounds to zero, never "-0"
             {-1e20, "-1E+20"},
             {-1e307, "-1E+307"}, // scaling for the rounding must not overflow to infinity
             {-DBL_MAX, "-1.79769313486232E+308"},
         })
        EXPECT_EQ(BigNumber(value).ToString(), text) << value;
}

TEST(BigNumberText, ValuesWithoutDigitsShowAWordAndDoNotHang) {
    // Infinity divided by 1000 is still infinity, so scaling down until the value is small would
    // never end. These values need an answer before any scaling.
    EXPECT_EQ(BigNumber(INFINITY).ToString(), "MAX");
    EXPECT_EQ(BigNumber(-INFINITY).ToString(), "-MAX");
    EXPECT_EQ(BigNumber(NAN).ToString(), "NaN");
    // The operators do not check for overflow; the text still shows something.
    EXPECT_EQ((BigNumber(DBL_MAX) * BigNumber(10)).ToString(), "MAX");
    EXPECT_EQ(BigNumber(INFINITY).ToValue(3, INFINITY), "MAX");
}

TEST(BigNumberText, ToValueFormsGiveTheTextOfTheValue) {
    const BigNumber n(123456789);
    EXPECT_EQ(n.ToValue(false), "123.5M");
    EXPECT_EQ(n.ToValue(true), "123.5M");
    EXPECT_EQ(n.ToValue(0, 42.0), "123.5M"); // index 0 ignores the value
    // The index is the unit the value is already in, and scaling goes on from there: 1500 at index
    // 2 (M) becomes 1.5 at index 3 (B). 999999 at index 4 becomes 999.999 at index 5 and rounds to
    // 1000aa.
    EXPECT_EQ(n.ToValue(1, 5.0), "5K");
    EXPECT_EQ(n.ToValue(2, 1500.0), "1.5B");
    EXPECT_EQ(n.ToValue(4, 999999.0), "1000aa");
}

TEST(BigNumberUnit, FollowsTheShortUnitsThenTwoLetters) {
    struct Case {
        int index;
        const char* unit;
    };
    LogCapture log;
    // From index 5 on, index - 5 is a two-digit number in base 26 with a = 0. For 102 that is 97 =
    // 3 * 26 + 19, giving "dt"; for 680 it is 675 = 25 * 26 + 25, giving "zz", the last pair.
    for (auto [index, unit] : {Case{0, ""},
                               {1, "K"},
                               {2, "M"},
                               {3, "B"},
                               {4, "T"},
                               {5, "aa"},
                               {6, "ab"},
                               {30, "az"},
                               {31, "ba"},
                               {102, "dt"},
                               {680, "zz"}})
        EXPECT_EQ(BigNumber::GetUnit(index), unit) << index;
    EXPECT_TRUE(log.entries().empty());

    std::string letters;
    for (std::string_view letter : BigNumber::unitList2)
        letters += std::string(letter) + ",";
    EXPECT_EQ(letters, "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z,");
}

TEST(BigNumberUnit, AnIndexOutOfRangeIsLogged) {
    struct Case {
        int index;
        const char* unit;
    };
    // 681 is the first index past "zz". Too large an index gives "aaa" and a negative one an empty
    // unit, with one error each.
    for (auto [index, unit] : {Case{681, "aaa"}, {100000, "aaa"}, {-1, ""}}) {
        LogCapture log;
        EXPECT_EQ(BigNumber::GetUnit(index), unit) << index;
        EXPECT_EQ(log.Count(LogType::Error), 1u) << index;
        EXPECT_TRUE(log.Contains("数值超出范围")) << index;
    }
}

TEST(BigNumberArithmetic, IsThePlainArithmeticOfTheValues) {
    const BigNumber a(1500), b(500);
    // Exact comparison works here because these whole numbers and results are represented exactly
    // in a double.
    EXPECT_EQ((a + b).num, 2000);
    EXPECT_EQ((a - b).num, 1000);
    EXPECT_EQ((b - a).num, -1000);
    EXPECT_EQ((a * b).num, 750000);
    EXPECT_EQ((a / b).num, 3);
    // Floating-point division by zero yields infinity and does not stop the program.
    EXPECT_TRUE(std::isinf((a / BigNumber(0)).num));
    EXPECT_EQ(BigNumber().num, 0);
}
