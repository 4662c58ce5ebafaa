/*
 * Checks number formatting, composite placeholders and number parsing, mostly as tables of input
 * and exact expected result. ToString gives the default text, FormatNumber applies a format to one
 * number, and Format fills placeholders with formatted arguments. Bad input is handled in three
 * ways: an unsupported number format warns and falls back to the general text, a bad placeholder
 * logs an error and stays in the output, and a failed parse returns false and leaves its output
 * variable alone. The last tests feed formatted numbers back through the parsers, so a change to
 * either side can break them.
 */
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
    double value;
    const char* text;
};
// A separate type because the argument's static type sets the number of digits: 0.1f widened to
// double would print as 0.100000001490116.
struct FloatCase {
    float value;
    const char* text;
};
struct DoubleFormatCase {
    double value;
    const char* format;
    const char* text;
};
struct FloatFormatCase {
    float value;
    const char* format;
    const char* text;
};
struct IntFormatCase {
    int64_t value;
    const char* format;
    const char* text;
};

} // namespace

TEST(FormatToString, DoubleUsesFifteenDigitsAndTheGeneralForm) {
    // Rounding to 15 digits comes before the form is chosen, which is how 999999999999999.9
    // becomes 1E+15. Plain digits are used from 0.0001 up to 15 digits before the point; outside
    // that an exponent of at least two digits follows. Trailing zeros go, as does the sign of
    // -0.0.
    for (auto [value, text] : {
             DoubleCase{0.1 + 0.2, "0.3"},
             {1.5e-05, "1.5E-05"},
             {1e15, "1E+15"},
             {123456789012345.0, "123456789012345"},
             {999999999999999.9, "1E+15"}, // rounds up to 16 digits
             {1e14, "100000000000000"},
             {0.0001, "0.0001"},
             {0.00001, "1E-05"},
             {0.000123, "0.000123"},
             {0.0, "0"},
             {-0.0, "0"},
             {100.0, "100"},
             {12.5, "12.5"},
             {-12.5, "-12.5"},
             {1.0 / 3.0, "0.333333333333333"},
             {2.0 / 3.0, "0.666666666666667"},
             {DBL_MAX, "1.79769313486232E+308"},
             {5e-324, "4.94065645841247E-324"},
             {kNaN, "NaN"},
             {kInf, "Infinity"},
             {-kInf, "-Infinity"},
         })
        EXPECT_EQ(ToString(value), text) << value;
}

TEST(FormatToString, FloatUsesSevenDigits) {
    // 16777216 has eight digits, so it is rounded to 1.677722 and takes an exponent, while the
    // seven digits of 9999999 stay plain.
    for (auto [value, text] : {
             FloatCase{1234567.8f, "1234568"},
             {12345678.0f, "1.234568E+07"},
             {9999999.0f, "9999999"},
             {16777216.0f, "1.677722E+07"},
             {0.1f, "0.1"},
             {1.0f / 3.0f, "0.3333333"},
             {1e-5f, "1E-05"},
             {FLT_MAX, "3.402823E+38"},
             {-2.5f, "-2.5"},
             {std::numeric_limits<float>::infinity(), "Infinity"},
         })
        EXPECT_EQ(ToString(value), text) << value;
}

TEST(FormatToString, IntegersCoverTheWholeRange) {
    EXPECT_EQ(ToString(0), "0");
    EXPECT_EQ(ToString(-42), "-42");
    // The magnitude of the minimum does not fit a positive int64_t, so negating it first would
    // overflow.
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::max()), "9223372036854775807");
}

// Without a precision, F, N and P use two decimals and E six. A lower-case letter gives a
// lower-case e in the exponent. E writes at least three exponent digits, G and R at least two. In
// a custom pattern with three sections the zero one is chosen after rounding, so 0.04 under
// 0.0;(0.0);zero gives zero.
TEST(FormatNumber, DoubleFormats) {
    // 2.675 is stored as about 2.6749999999999998; its first 15 digits round to 2.67500000000000,
    // which then gives 2.68, where rounding the stored value directly would give 2.67. A result
    // that rounds to zero loses its minus sign, as -0.004 does. With R the switch to an exponent
    // is not at one size: 1e15 becomes 1E+15, but 1234567890123456.8 stays plain. The two commas
    // in 0,, divide by a million, so 1234567 gives 1.
    for (auto [value, format, text] : {
             // Fixed point: 15 digits first, then half away from zero.
             DoubleFormatCase{0.125, "F2", "0.13"},
             {2.675, "F2", "2.68"},
             {1.005, "F2", "1.01"},
             {1e20, "F0", "100000000000000000000"},
             {-0.004, "F2", "0.00"},
             {0.5, "F0", "1"},
             {2.5, "F0", "3"},
             {-2.5, "F0", "-3"},
             {9.9999, "F2", "10.00"},
             {1234.5, "F", "1234.50"},
             {0.0, "F3", "0.000"},
             {-1.5, "f1", "-1.5"},
             // Group separators.
             {1234567.891, "N2", "1,234,567.89"},
             {1234.5, "N0", "1,235"},
             {999.995, "N2", "1,000.00"},
             {-1234.5, "N1", "-1,234.5"},
             {123.0, "N0", "123"},
             {0.5, "N", "0.50"},
             // Percent.
             {0.5, "P0", "50%"},
             {0.1234, "P2", "12.34%"},
             {0.125, "P0", "13%"},
             {-0.5, "P", "-50.00%"},
             {12.345, "P1", "1,234.5%"},
             // General and round trip.
             {0.1 + 0.2, "R", "0.30000000000000004"},
             {1.0 / 3.0, "R", "0.3333333333333333"},
             {1e15, "R", "1E+15"},
             {1234567890123456.8, "R", "1234567890123456.8"},
             {123456789012345680.0, "R", "1.2345678901234568E+17"},
             // Shortest digits however they are first written out: with
             // leading zeros, trailing zeros or an exponent.
             {0.000123, "R", "0.000123"},
             {100.0, "R", "100"},
             {1e22, "R", "1E+22"},
             {5e-324, "R", "5E-324"},
             {1.5e-05, "r", "1.5e-05"},
             {0.1 + 0.2, "G", "0.3"},
             {0.1 + 0.2, "", "0.3"},
             {1.5e-05, "g", "1.5e-05"},
             {0.125, "G2", "0.13"},
             {123456.0, "G3", "1.23E+05"},
             {12345.6789, "G5", "12346"},
             {0.1 + 0.2, "G17", "0.30000000000000004"},
             // Exponential.
             {1234.5678, "E2", "1.23E+003"},
             {-1234.5678, "e3", "-1.235e+003"},
             {0.0, "E", "0.000000E+000"},
             {1e-10, "E1", "1.0E-010"},
             // Custom patterns.
             {59.95, "0.0", "60.0"},
             {123.456, "0.00", "123.46"},
             {12.5, "000.00", "012.50"},
             {5.0, "0.#", "5"},
             {5.25, "0.#", "5.3"},
             {0.5, "#.##", ".5"},
             {0.0, "#", ""},
             {0.0, "0", "0"},
             {0.4, "0", "0"},
             {-3.0, "0", "-3"},
             {-0.04, "0.0", "0.0"},
             {1234567.0, "#,##0", "1,234,567"},
             {1234567.0, "#,##0.00", "1,234,567.00"},
             {1234567.0, "0,,", "1"},
             {0.25, "0%", "25%"},
             {12.3, ".00", "12.30"},
             {-1.5, "0.0;(0.0)", "(1.5)"},
             {1.5, "0.0;(0.0)", "1.5"},
             {0.0, "0.0;(0.0);zero", "zero"},
             {0.04, "0.0;(0.0);zero", "zero"},
             {5.0, "'#'0", "#5"},
             {5.0, "\\#0 pts", "#5 pts"},
             {7.0, "Lv 0", "Lv 7"},
             // Non-finite values read the same in every format.
             {kNaN, "F2", "NaN"},
             {kInf, "N0", "Infinity"},
             {-kInf, "0.0", "-Infinity"},
         }) {
        LogCapture log;
        EXPECT_EQ(FormatNumber(value, format), text) << value << " \"" << format << "\"";
        EXPECT_TRUE(log.entries().empty()) << format;
    }
}

TEST(FormatNumber, FloatFormatsStartFromSevenDigits) {
    // 0.1f under F10 must give zeros after the first digit; the stored value widened to double
    // would give 0.1000000015. R may use more than seven digits, as 1.0f / 3.0f needs eight to
    // read back.
    for (auto [value, format, text] : {
             FloatFormatCase{1234567.8f, "F2", "1234568.00"},
             {2.675f, "F2", "2.68"},
             {0.1f, "F10", "0.1000000000"},
             {59.95f, "0.0", "60.0"},
             {1234.5f, "N0", "1,235"},
             {0.125f, "P0", "13%"},
             {0.3f, "R", "0.3"},
             {1.0f / 3.0f, "R", "0.33333334"},
             {1e7f, "R", "1E+07"},
             {100.0f, "R", "100"},
             {1e-10f, "R", "1E-10"},
             {12345678.0f, "G", "1.234568E+07"},
         })
        EXPECT_EQ(FormatNumber(value, format), text) << value << " \"" << format << "\"";
}

TEST(FormatNumber, IntegerFormats) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // D leaves the sign out of its digit count, so -5 under D2 is -05. The minimum under N0 keeps
    // all 19 digits, which rounding to 15 as for doubles would lose. G without a precision prints
    // every digit, while G3 rounds 12345 to 1.23E+04.
    for (auto [value, format, text] : {
             IntFormatCase{5, "D2", "05"},
             {-5, "D2", "-05"},
             {123, "D2", "123"},
             {7, "D", "7"},
             {0, "D3", "000"},
             {kMin, "D", "-9223372036854775808"},
             {kMin, "N0", "-9,223,372,036,854,775,808"},
             {5, "F2", "5.00"},
             {1234567, "N0", "1,234,567"},
             {-1234567, "N", "-1,234,567.00"},
             {5, "P0", "500%"},
             {1234, "0.0", "1234.0"},
             {1234567, "#,##0", "1,234,567"},
             {12345, "G3", "1.23E+04"},
             {12345, "G", "12345"},
             {42, "R", "42"},
             {1234, "E2", "1.23E+003"},
             {0, "#", ""},
         })
        EXPECT_EQ(FormatNumber(value, format), text) << value << " \"" << format << "\"";
}

TEST(FormatNumber, UnsupportedFormatsWarnAndFallBackToGeneral) {
    // D works for integers only, and F100 shows that the precision has a limit. A pattern with an
    // exponent is dropped as a whole, not applied in part.
    for (auto [value, format, text] : {
             DoubleFormatCase{1.5, "D2", "1.5"},
             {1.5, "X", "1.5"},
             {1.5, "C2", "1.5"},
             {1.5, "F100", "1.5"},
             {1234.5, "0.0E+00", "1234.5"},
         }) {
        LogCapture log;
        EXPECT_EQ(FormatNumber(value, format), text) << format;
        // Has to stop the test on failure, because the message on the next check reads
        // entries()[0].
        ASSERT_EQ(log.Count(LogType::Warning), 1u) << format;
        EXPECT_TRUE(log.Contains(format)) << log.entries()[0].text;
    }
    LogCapture log;
    EXPECT_EQ(FormatNumber(1.5f, "D2"), "1.5");
    EXPECT_EQ(FormatNumber(int64_t{255}, "X"), "255");
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST(FormatComposite, PlaceholdersAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0}:{1:D2}", 5, 7), "5:07");
    EXPECT_EQ(Format("{0,-6}|", "ab"), "ab    |");
    EXPECT_EQ(Format("{0,6}|", "ab"), "    ab|");
    // A width is a minimum, so longer text is not cut.
    EXPECT_EQ(Format("{0,2}|", "abcd"), "abcd|");
    // The number format is applied before the padding: 3.14159 becomes 3.1 and is filled to width
    // 5 on the left; the negative width puts the fill for 03 on the right.
    EXPECT_EQ(Format("{0,5:F1}|{1,-5:D2}|", 3.14159, 3), "  3.1|03   |");
    EXPECT_EQ(Format("{0 , -4 }|", "ab"), "ab  |");
    // These two characters take six bytes in UTF-8, so counting bytes would add no space.
    EXPECT_EQ(Format("{0,3}|", "中文"), " 中文|"); // width counts characters, not bytes
    // The first closing brace ends the placeholder and the next two are the escape; pairing the
    // first two instead would leave the placeholder open.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("{{0}}"), "{0}");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("Max {0:F2}%", 12.5f), "Max 12.50%");
    EXPECT_EQ(Format("NEXT Level {0:F2}%->{1:F2}%", 2.0, 2.5), "NEXT Level 2.00%->2.50%");
    EXPECT_EQ(Format("{0}", "plain"), "plain");
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(FormatComposite, ArgumentKinds) {
    const std::string text = "str";
    const char* nullText = nullptr;
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", true, false, text, nullText), "True|False|str|");
    EXPECT_EQ(Format("{0:F2}", "abc"), "abc"); // texts ignore the number format
    // The largest uint64_t, which would print as -1 if the argument were held as int64_t.
    EXPECT_EQ(Format("{0}", 18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(Format("{0:N0}", 18446744073709551615ull), "18,446,744,073,709,551,615");
    EXPECT_EQ(Format("{0}|{1}", 0.1f, 0.1), "0.1|0.1");
    EXPECT_EQ(Format("{0}", -7L), "-7");
    EXPECT_EQ(FormatList("{0}-{1}", {FormatArg(1), FormatArg("x")}), "1-x");
}

TEST(FormatComposite, BadPlaceholdersAreLoggedAndKeptVerbatim) {
    struct Case {
        const char* format;
        const char* text;
    };
    // Scanning goes on after a bad brace: {0{0} keeps its first two characters and then fills in
    // the second {0}, giving {0x. In {0:F{0}} the final brace is left over as well, still with one
    // error. An index beyond the arguments and an extreme width are refused in the same way.
    for (auto [format, text] : {
             Case{"{0", "{0"},
             {"a}b", "a}b"},
             {"{1}", "{1}"},
             {"{x}", "{x}"},
             {"{}", "{}"},
             {"{-1}", "{-1}"},
             {"{0,}", "{0,}"},
             {"{0,a}", "{0,a}"},
             {"{0:F2", "{0:F2"},
             {"{0{0}", "{0x"},
             {"{0:F{0}}", "{0:Fx}"},
             {"{0,10000000}", "{0,10000000}"},
             {"{99999999999999999999}", "{99999999999999999999}"},
             {"{5} and {0}", "{5} and x"},
         }) {
        LogCapture log;
        EXPECT_EQ(Format(format, "x"), text) << format;
        ASSERT_EQ(log.Count(LogType::Error), 1u) << format;
        EXPECT_TRUE(log.Contains(format)) << log.entries()[0].text;
    }
}

TEST(FormatComposite, SeveralBadPlaceholdersLogOnce) {
    LogCapture log;
    // There are no arguments, so even {0} is out of range. The two braces after b stay as they
    // are, not reduced to one as an escape.
    EXPECT_EQ(Format("{a}{b}}{7}{0}"), "{a}{b}}{7}{0}");
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(FormatParse, Integers) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // The limits are those of a 32-bit int, tested one step past each end. The whole text has to
    // be a number, so a space or separator makes it fail, while leading zeros and one plus sign
    // are fine.
    for (auto [text, ok, value] : {
             Case{"0", true, 0},
             {"123", true, 123},
             {"-123", true, -123},
             {"+7", true, 7},
             {"007", true, 7},
             {"2147483647", true, 2147483647},
             {"-2147483648", true, -2147483648LL},
             {"2147483648", false, 0},
             {"-2147483649", false, 0},
             {"", false, 0},
             {"-", false, 0},
             {"+", false, 0},
             {" 1", false, 0},
             {"1 ", false, 0},
             {"1,000", false, 0},
             {"1.0", false, 0},
             {"1e3", false, 0},
             {"0x10", false, 0},
             {"--1", false, 0},
             {"+-1", false, 0},
             {"abc", false, 0},
         }) {
        // No row expects -99, so it reveals a failed parse that writes to its output.
        int out = -99;
        EXPECT_EQ(TryParseInt(text, out), ok) << text;
        EXPECT_EQ(out, ok ? value : -99) << text;
    }
}

TEST(FormatParse, LongsUseTheFullRange) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    // The minimum has a magnitude one above the maximum, so its digits cannot be summed as a
    // positive int64_t and then negated. The row of twenty nines overflows even uint64_t.
    for (auto [text, ok, value] : {
             Case{"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
             {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
             {"9223372036854775808", false, 0},
             {"-9223372036854775809", false, 0},
             {"99999999999999999999", false, 0},
             {"12345678901", true, 12345678901LL},
         }) {
        int64_t out = -99;
        EXPECT_EQ(TryParseLong(text, out), ok) << text;
        EXPECT_EQ(out, ok ? value : -99) << text;
    }
}

TEST(FormatParse, Doubles) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Too small a value succeeds as 0 while too large a one fails, so 1e-400 and 1e400 differ. The
    // short name inf and the hexadecimal 0x1p3, both of which strtod takes, are refused. A comma
    // is neither a decimal point nor a separator, and an exponent needs at least one digit.
    for (auto [text, ok, value] : {
             Case{"1.5", true, 1.5},
             {"-0.25", true, -0.25},
             {"+3", true, 3.0},
             {".5", true, 0.5},
             {"5.", true, 5.0},
             {"1E+15", true, 1e15},
             {"1.5E-05", true, 1.5e-05},
             {"1e5", true, 1e5},
             {"0.30000000000000004", true, 0.30000000000000004},
             {"4.94065645841247E-324", true, 5e-324},
             {"1e-400", true, 0.0},
             {"Infinity", true, kInf},
             {"-Infinity", true, -kInf},
             {"1e400", false, 0},
             {"-1e400", false, 0},
             {"", false, 0},
             {".", false, 0},
             {"-", false, 0},
             {"e5", false, 0},
             {"1e", false, 0},
             {"1e+", false, 0},
             {"1.2.3", false, 0},
             {"1,000", false, 0},
             {"1,5", false, 0},
             {" 1", false, 0},
             {"1 ", false, 0},
             {"inf", false, 0},
             {"0x1p3", false, 0},
             {"--1", false, 0},
             {"+-1", false, 0},
         }) {
        double out = -99;
        EXPECT_EQ(TryParseDouble(text, out), ok) << text;
        EXPECT_EQ(out, ok ? value : -99.0) << text;
    }
    // NaN is not equal to itself, so it cannot go through the table's comparison.
    double nan = 0;
    EXPECT_TRUE(TryParseDouble("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(FormatParse, Floats) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // 3.5e38 fits a double but exceeds FLT_MAX, about 3.4028e38, so the range has to be checked
    // for float itself. 1e-50 underflows to 0 and still succeeds.
    for (auto [text, ok, value] : {
             Case{"0.1", true, 0.1f},
             {"1.234568E+07", true, 12345680.0f},
             {"3.402823E+38", true, 3.402823e38f},
             {"1e-50", true, 0.0f},
             {"-Infinity", true, -std::numeric_limits<float>::infinity()},
             {"3.5e38", false, 0},
             {"1,5", false, 0},
             {"abc", false, 0},
         }) {
        float out = -99;
        EXPECT_EQ(TryParseFloat(text, out), ok) << text;
        EXPECT_EQ(out, ok ? value : -99.0f) << text;
    }
}

TEST(FormatParse, RoundTripTextsReadBackExactly) {
    // Values from a fixed bit pattern generator plus the awkward ends of the range.
    std::vector<double> doubles = {0.1,     0.1 + 0.2, 1.0 / 3.0, 5e-324, DBL_MIN,
                                   DBL_MAX, -DBL_MAX,  1e15,      1e16,   123.456};
    std::vector<float> floats = {0.1f, 1.0f / 3.0f, FLT_MIN, FLT_MAX, 1e-45f, 16777217.0f, 1234567.8f};
    // Must not be zero, as the shifts below map zero to itself. The fixed start makes each run
    // test the same values.
    uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 2000; ++i) {
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        double d;
        float f;
        const uint32_t fbits = static_cast<uint32_t>(bits >> 16);
        std::memcpy(&d, &bits, sizeof d);
        std::memcpy(&f, &fbits, sizeof f);
        // Drops infinities and NaN; a NaN would fail the equality check below even after a correct
        // round trip.
        if (std::isfinite(d)) doubles.push_back(d);
        if (std::isfinite(f)) floats.push_back(f);
    }
    for (double v : doubles) {
        const std::string text = FormatNumber(v, "R");
        double back = 0;
        ASSERT_TRUE(TryParseDouble(text, back)) << text;
        // Exact equality, not a tolerance: R has to give enough digits to restore the same value.
        EXPECT_EQ(back, v) << text;
    }
    for (float v : floats) {
        const std::string text = FormatNumber(v, "R");
        float back = 0;
        ASSERT_TRUE(TryParseFloat(text, back)) << text;
        EXPECT_EQ(back, v) << text;
    }
}

TEST(FormatParse, DefaultDoubleTextReadsBackAsItsFifteenDigits) {
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 1.5e-05, 1e15, 123456789012345.0, 2.675}) {
        double back = 0;
        ASSERT_TRUE(TryParseDouble(ToString(v), back)) << v;
        // The default text is lossy, so v itself may not come back: 0.1 + 0.2 prints 0.3 and reads
        // back as 0.3. Only the text has to be stable.
        EXPECT_EQ(ToString(back), ToString(v));
        // Rounding to 15 digits moves a value by at most 5e-15 of its size, half the tolerance.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
    }
}
