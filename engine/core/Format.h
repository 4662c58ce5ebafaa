#pragma once
// .NET-style composite formatting in the "en-US" culture:
//   Format("{0}:{1:D2}", h, m), Format("{0,-6}|", "ab"), Format("{0:F2}", 0.125) == "0.13"
// and the number texts the game relies on:
//   ToString(double) -> 15 significant digits, general form ("1.5E-05", "1E+15")
//   ToString(float)  -> 7 significant digits ("1.234568E+07")
//   FormatNumber(v, "F2" | "F0" | "D2" | "0.0" | "N0" | "R" | "G" ...)
// Fixed-point formats first take 15 (double) or 7 (float) significant digits,
// then round half away from zero. An unsupported format string (or "D" on a
// float) logs one warning naming it and falls back to the general text; a bad
// placeholder logs one error per call. Nothing throws; nothing is allocated
// beyond the result string.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One argument of a composite format, type-erased without allocation for numbers.
// Texts are held by view, not copied: the text must outlive the FormatArg, which
// it always does inside Format(...). Do not keep FormatArgs beyond the call.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, String };
    FormatArg(int v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::UInt), u_(v) {}
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}
    FormatArg(const char* v) : kind_(Kind::String), s_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::String), s_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::String), s_(v) {}

    // Appends this argument formatted with `format` (may be empty) to `out`.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind kind_;
    union {
        int64_t i_;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
    };
    std::string_view s_;
};

// Formats `format` with the arguments. A bad placeholder (unbalanced brace,
// index out of range) is logged with the format text and left as written.
std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list, sizeof...(Args));
    }
}
inline std::string FormatList(std::string_view format, const std::vector<FormatArg>& args) {
    return FormatArgs(format, args.data(), args.size());
}

// Number texts as the platform prints them.
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(int64_t value);
inline std::string ToString(int value) { return ToString(static_cast<int64_t>(value)); }
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);

// Parsing in the "en-US" culture; false (and `out` untouched) when the whole
// text is not a number: no surrounding spaces, no group separators ("1,000"),
// an optional sign, and for floats/doubles an optional point and exponent.
// "Infinity", "-Infinity" and "NaN" read back; an integer out of range or a real
// too large for its type fails, a real too small reads as zero.
bool TryParseInt(std::string_view text, int& out);
bool TryParseLong(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
