#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// Numbers are formatted in two steps: the value becomes a decimal digit string
// (at most 15 significant digits for a double and 7 for a float, or the
// shortest round-trip digits for "R"), and that string is then rounded half
// away from zero and laid out. Rounding decimal digits instead of the binary
// value is what makes 2.675 "F2" give "2.68" as the platform prints it.

namespace {

// A decimal number 0.d1d2...dn x 10^scale with no trailing zero digits.
// count == 0 means zero.
struct Decimal {
    static constexpr int kCapacity = 24; // 20 digits of a 64-bit integer, 17 of a double
    char digits[kCapacity];
    int count = 0;
    int scale = 0;
    bool negative = false;

    bool IsZero() const { return count == 0; }
    char DigitAt(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }

    void TrimZeros() {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        if (count == 0) scale = 0;
    }

    // Keeps the first `keep` digits, rounding half away from zero on the digit
    // that follows them.
    void RoundAt(int keep) {
        if (keep >= count) return;
        if (keep < 0) {
            count = 0;
            scale = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9')
                --i;
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                ++scale;
            } else {
                ++digits[i];
                count = i + 1;
            }
        }
        TrimZeros();
    }

    // Rounds to `decimals` places after the point.
    void RoundDecimals(int decimals) { RoundAt(scale + decimals); }
};

// What is being formatted: an integer (sign and magnitude) or a float/double.
struct Number {
    enum class Kind { Integer, Float, Double };
    Kind kind = Kind::Integer;
    bool negative = false;
    uint64_t magnitude = 0;
    double value = 0; // the float or double, exactly (a float widens without loss)

    static Number Int(int64_t v) {
        Number n;
        n.negative = v < 0;
        n.magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        return n;
    }
    static Number UInt(uint64_t v) {
        Number n;
        n.magnitude = v;
        return n;
    }
    static Number Real(double v, bool isFloat) {
        Number n;
        n.kind = isFloat ? Kind::Float : Kind::Double;
        n.negative = std::signbit(v);
        n.value = v;
        return n;
    }
    bool IsReal() const { return kind != Kind::Integer; }
    // The significant digits the platform keeps for default and fixed-point texts.
    int DefaultDigits() const { return kind == Kind::Float ? 7 : 15; }
    // Enough digits to round-trip any value of the type.
    int MaxDigits() const { return kind == Kind::Float ? 9 : 17; }
};

// Reads a decimal text "ddd[.ddd][e±xx]" (the shapes fmt writes) into
// digits and a scale, dropping leading and trailing zeros.
Decimal ParseDecimalText(const char* first, const char* last, bool negative) {
    Decimal d;
    d.negative = negative;
    int seen = 0;       // mantissa digits read, leading zeros included
    int leading = 0;    // zeros before the first non-zero digit
    int pointAt = -1;   // digits before the point
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p == '.') {
            pointAt = seen;
            continue;
        }
        ++seen;
        if (d.count == 0 && *p == '0') ++leading;
        else if (d.count < Decimal::kCapacity) d.digits[d.count++] = *p;
    }
    if (pointAt < 0) pointAt = seen;
    int exponent = 0;
    if (p != last) std::from_chars(p + 1 + (p + 1 != last && p[1] == '+' ? 1 : 0), last, exponent);
    d.scale = pointAt - leading + exponent;
    d.TrimZeros();
    return d;
}

// Digits of a finite real: `significant` digits correctly rounded from the
// binary value, or the shortest round-trip digits when `significant` is 0.
// fmt does both the same way on every platform (the standard library's
// floating-point to_chars is not everywhere), so the texts never differ
// between hosts.
Decimal RealDigits(const Number& n, int significant) {
    Decimal zero;
    zero.negative = n.negative;
    if (n.value == 0) return zero;
    char buf[64];
    fmt::format_to_n_result<char*> r{};
    const double magnitude = std::fabs(n.value);
    if (n.kind == Number::Kind::Float) {
        const float f = static_cast<float>(magnitude);
        r = significant > 0 ? fmt::format_to_n(buf, sizeof buf, "{:.{}e}", f, significant - 1)
                            : fmt::format_to_n(buf, sizeof buf, "{}", f);
    } else {
        r = significant > 0 ? fmt::format_to_n(buf, sizeof buf, "{:.{}e}", magnitude, significant - 1)
                            : fmt::format_to_n(buf, sizeof buf, "{}", magnitude);
    }
    if (r.size > sizeof buf) return zero;
    return ParseDecimalText(buf, r.out, n.negative);
}

Decimal IntegerDigits(const Number& n) {
    Decimal d;
    d.negative = n.negative;
    const auto r = std::to_chars(d.digits, d.digits + Decimal::kCapacity, n.magnitude);
    d.count = static_cast<int>(r.ptr - d.digits);
    d.scale = d.count;
    d.TrimZeros(); // "0" becomes the empty zero
    return d;
}

// The digits fixed-point, percent and custom formats start from.
Decimal WorkingDigits(const Number& n) {
    return n.IsReal() ? RealDigits(n, n.DefaultDigits()) : IntegerDigits(n);
}

void AppendExponent(std::string& out, char expChar, int exponent, int minDigits) {
    out += expChar;
    out += exponent < 0 ? '-' : '+';
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    for (int pad = minDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad)
        out += '0';
    out.append(buf, r.ptr);
}

// "-" only for a value that is still non-zero: -0.004 "F2" gives "0.00".
void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative && !d.IsZero()) out += '-';
}

void AppendIntegerPart(std::string& out, const Decimal& d, bool grouping) {
    if (d.scale <= 0 || d.IsZero()) {
        out += '0';
        return;
    }
    for (int p = 0; p < d.scale; ++p) {
        out += d.DigitAt(p);
        const int left = d.scale - 1 - p;
        if (grouping && left > 0 && left % 3 == 0) out += ',';
    }
}

void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouping) {
    AppendSign(out, d);
    AppendIntegerPart(out, d, grouping);
    if (decimals > 0) {
        out += '.';
        for (int j = 0; j < decimals; ++j)
            out += d.DigitAt(d.scale + j);
    }
}

// The general form: positional while the decimal exponent lies in [-5, maxDigits),
// otherwise one digit, the rest after a point, and a signed two-digit exponent.
void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char expChar) {
    if (d.IsZero()) {
        out += '0';
        return;
    }
    AppendSign(out, d);
    if (d.scale > maxDigits || d.scale < -3) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
        }
        AppendExponent(out, expChar, d.scale - 1, 2);
        return;
    }
    if (d.scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.scale), '0');
        out.append(d.digits, static_cast<size_t>(d.count));
        return;
    }
    for (int p = 0; p < d.scale; ++p)
        out += d.DigitAt(p);
    if (d.count > d.scale) {
        out += '.';
        out.append(d.digits + d.scale, static_cast<size_t>(d.count - d.scale));
    }
}

void AppendExponential(std::string& out, const Decimal& d, int decimals, char expChar) {
    AppendSign(out, d);
    out += d.IsZero() ? '0' : d.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int j = 1; j <= decimals; ++j)
            out += d.DigitAt(j);
    }
    AppendExponent(out, expChar, d.IsZero() ? 0 : d.scale - 1, 3);
}

void AppendDefault(std::string& out, const Number& n) {
    if (n.IsReal()) {
        AppendGeneral(out, RealDigits(n, n.DefaultDigits()), n.DefaultDigits(), 'E');
    } else {
        if (n.negative) out += '-';
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n.magnitude);
        out.append(buf, r.ptr);
    }
}

void WarnFormat(std::string_view format, const Number& n, const char* why) {
    std::string text;
    AppendDefault(text, n);
    std::string message = "Format: \"";
    message.append(format);
    message += "\" ";
    message += why;
    message += "; writing ";
    message += text;
    message += " in the general form";
    Debug::LogWarning(message);
}

// ---- Custom formats ("0.0", "#,##0", "0.##;(0.##)", "0%") ----

// The next character of a custom format, skipping over quoted text and escapes.
// Returns the index after the token; `literal` receives literal text (if any).
size_t NextToken(std::string_view f, size_t i, std::string_view& literal, char& symbol) {
    literal = {};
    symbol = 0;
    const char c = f[i];
    if (c == '\'' || c == '"') {
        const size_t close = f.find(c, i + 1);
        const size_t end = close == std::string_view::npos ? f.size() : close;
        literal = f.substr(i + 1, end - i - 1);
        return close == std::string_view::npos ? f.size() : close + 1;
    }
    if (c == '\\') {
        if (i + 1 < f.size()) literal = f.substr(i + 1, 1);
        return i + 2 <= f.size() ? i + 2 : f.size();
    }
    symbol = c;
    return i + 1;
}

// Splits a custom format into up to three ';'-separated sections.
int SplitSections(std::string_view f, std::string_view sections[3]) {
    int n = 0;
    size_t start = 0;
    for (size_t i = 0; i < f.size();) {
        std::string_view literal;
        char symbol = 0;
        const size_t next = NextToken(f, i, literal, symbol);
        if (symbol == ';' && n < 2) {
            sections[n++] = f.substr(start, i - start);
            start = next;
        }
        i = next;
    }
    sections[n++] = f.substr(start);
    return n;
}

struct CustomLayout {
    int intPlaceholders = 0; // '0' and '#' before the point
    int intZeros = 0;        // integer digits always shown (from the first '0')
    int decPlaceholders = 0; // '0' and '#' after the point
    int decZeros = 0;        // decimals always shown (up to the last '0')
    bool grouping = false;   // a ',' between integer placeholders
    int scaleShift = 0;      // powers of ten: '%' +2, per-mille +3, ',' before the point -3
    bool scientific = false; // "0.0E+00": not supported
};

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

bool IsPerMille(std::string_view f, size_t i) {
    return f.substr(i, kPerMille.size()) == kPerMille;
}

CustomLayout ScanLayout(std::string_view f) {
    CustomLayout layout;
    bool seenPoint = false;
    int firstIntZero = -1;
    int commaAt[16];
    int commas = 0;
    for (size_t i = 0; i < f.size();) {
        std::string_view literal;
        char c = 0;
        const size_t next = NextToken(f, i, literal, c);
        if (c == '0' || c == '#') {
            if (!seenPoint) {
                if (c == '0' && firstIntZero < 0) firstIntZero = layout.intPlaceholders;
                ++layout.intPlaceholders;
            } else {
                ++layout.decPlaceholders;
                if (c == '0') layout.decZeros = layout.decPlaceholders;
            }
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == ',') {
            if (!seenPoint && layout.intPlaceholders > 0 && commas < 16)
                commaAt[commas++] = layout.intPlaceholders;
        } else if (c == '%') {
            layout.scaleShift += 2;
        } else if (IsPerMille(f, i)) {
            layout.scaleShift += 3;
        } else if (c == 'E' || c == 'e') {
            size_t j = next;
            if (j < f.size() && (f[j] == '+' || f[j] == '-')) ++j;
            if (j < f.size() && f[j] == '0') layout.scientific = true;
        }
        i = next;
    }
    if (firstIntZero >= 0) layout.intZeros = layout.intPlaceholders - firstIntZero;
    for (int k = 0; k < commas; ++k) {
        if (commaAt[k] == layout.intPlaceholders) {
            layout.scaleShift -= 3;
        } else {
            layout.grouping = true;
        }
    }
    return layout;
}

void AppendCustomSection(std::string& out, std::string_view f, const CustomLayout& layout, const Decimal& d,
                         bool withSign) {
    if (withSign) AppendSign(out, d);
    const int intDigits = d.IsZero() ? 0 : (d.scale > 0 ? d.scale : 0);
    const int shownInt = intDigits > layout.intZeros ? intDigits : layout.intZeros;
    const int sigDecimals = d.IsZero() ? 0 : (d.count - d.scale > 0 ? d.count - d.scale : 0);
    const int shownDec = sigDecimals > layout.decZeros ? sigDecimals : layout.decZeros;

    auto emitInt = [&](int position) {
        out += d.DigitAt(d.scale - 1 - position);
        if (layout.grouping && position > 0 && position % 3 == 0) out += ',';
    };
    auto emitLeadingInts = [&](int fromPosition) {
        for (int q = shownInt - 1; q >= fromPosition; --q)
            emitInt(q);
    };

    bool seenPoint = false;
    bool intsDone = false; // every integer digit has been written
    int intIndex = 0;
    int decIndex = 0;
    for (size_t i = 0; i < f.size();) {
        std::string_view literal;
        char c = 0;
        const size_t next = NextToken(f, i, literal, c);
        if (c == '0' || c == '#') {
            if (!seenPoint) {
                const int position = layout.intPlaceholders - 1 - intIndex;
                if (intIndex == 0) emitLeadingInts(layout.intPlaceholders);
                if (position < shownInt) emitInt(position);
                ++intIndex;
                intsDone = intIndex == layout.intPlaceholders;
            } else {
                if (decIndex < shownDec) out += d.DigitAt(d.scale + decIndex);
                ++decIndex;
            }
        } else if (c == '.') {
            if (!seenPoint) {
                // A format with no integer placeholder still shows the integer digits.
                if (!intsDone) emitLeadingInts(0);
                intsDone = true;
                if (shownDec > 0) out += '.';
                seenPoint = true;
            }
        } else if (c == ',') {
            // grouping or scaling, never written as such
        } else if (IsPerMille(f, i)) {
            out.append(kPerMille);
            i += kPerMille.size();
            continue;
        } else if (c != 0) {
            out += c;
        } else {
            out.append(literal);
        }
        i = next;
    }
    if (!intsDone && layout.intPlaceholders == 0) emitLeadingInts(0);
}

// Returns false for a custom format this formatter does not support.
bool AppendCustom(std::string& out, const Number& n, std::string_view format) {
    std::string_view sections[3];
    const int count = SplitSections(format, sections);
    const Decimal digits = WorkingDigits(n);

    int chosen = 0;
    if (digits.IsZero() && count == 3 && !sections[2].empty()) {
        chosen = 2;
    } else if (digits.negative && !digits.IsZero() && count >= 2 && !sections[1].empty()) {
        chosen = 1;
    }
    CustomLayout layout = ScanLayout(sections[chosen]);
    if (layout.scientific) return false;
    Decimal d = digits;
    if (!d.IsZero()) d.scale += layout.scaleShift;
    d.RoundDecimals(layout.decPlaceholders);
    if (d.IsZero() && chosen != 2 && count == 3 && !sections[2].empty()) {
        // A value that rounds to zero is written by the zero section.
        chosen = 2;
        layout = ScanLayout(sections[2]);
        if (layout.scientific) return false;
    }
    AppendCustomSection(out, sections[chosen], layout, d, chosen == 0);
    return true;
}

// ---- Standard formats ----

// A standard format is one letter and at most nine digits ("F2", "D", "N0").
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty() || format.size() > 10) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (format.size() == 1) {
        letter = c;
        return true;
    }
    int p = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        p = p * 10 + (format[i] - '0');
    }
    letter = c;
    precision = p;
    return true;
}

constexpr int kMaxPrecision = 99;

void AppendNumber(std::string& out, const Number& n, std::string_view format) {
    if (n.IsReal() && !std::isfinite(n.value)) {
        out += std::isnan(n.value) ? "NaN" : (n.value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    if (format.empty()) {
        AppendDefault(out, n);
        return;
    }
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(format, letter, precision)) {
        if (!AppendCustom(out, n, format)) {
            WarnFormat(format, n, "uses scientific notation, which custom formats do not support");
            AppendDefault(out, n);
        }
        return;
    }
    if (precision > kMaxPrecision) {
        WarnFormat(format, n, "asks for more than 99 digits");
        AppendDefault(out, n);
        return;
    }
    const bool upper = letter >= 'A' && letter <= 'Z';
    const char expChar = upper ? 'E' : 'e';
    switch (upper ? letter : static_cast<char>(letter - 'a' + 'A')) {
    case 'D': {
        if (n.IsReal()) {
            WarnFormat(format, n, "is for integers");
            AppendDefault(out, n);
            return;
        }
        if (n.negative) out += '-';
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, n.magnitude);
        for (int pad = precision - static_cast<int>(r.ptr - buf); pad > 0; --pad)
            out += '0';
        out.append(buf, r.ptr);
        return;
    }
    case 'F':
    case 'N': {
        const int decimals = precision < 0 ? 2 : precision;
        Decimal d = WorkingDigits(n);
        d.RoundDecimals(decimals);
        AppendFixed(out, d, decimals, letter == 'N' || letter == 'n');
        return;
    }
    case 'P': {
        const int decimals = precision < 0 ? 2 : precision;
        Decimal d = WorkingDigits(n);
        if (!d.IsZero()) d.scale += 2;
        d.RoundDecimals(decimals);
        AppendFixed(out, d, decimals, true);
        out += '%';
        return;
    }
    case 'E': {
        const int decimals = precision < 0 ? 6 : precision;
        Decimal d = n.IsReal()
                        ? RealDigits(n, decimals + 1 > n.DefaultDigits() ? n.MaxDigits() : n.DefaultDigits())
                        : IntegerDigits(n);
        d.RoundAt(decimals + 1);
        AppendExponential(out, d, decimals, expChar);
        return;
    }
    case 'G': {
        if (precision <= 0) {
            if (n.IsReal()) {
                AppendGeneral(out, RealDigits(n, n.DefaultDigits()), n.DefaultDigits(), expChar);
            } else {
                AppendDefault(out, n);
            }
            return;
        }
        Decimal d = n.IsReal()
                        ? RealDigits(n, precision > n.DefaultDigits() ? n.MaxDigits() : n.DefaultDigits())
                        : IntegerDigits(n);
        d.RoundAt(precision);
        AppendGeneral(out, d, precision, expChar);
        return;
    }
    case 'R': {
        if (!n.IsReal()) {
            AppendDefault(out, n);
            return;
        }
        // Shortest digits that read back to the same value; positional up to
        // the type's usual digit count (or the digits it needs, if more).
        const Decimal d = RealDigits(n, 0);
        const int maxDigits = d.count > n.DefaultDigits() ? d.count : n.DefaultDigits();
        AppendGeneral(out, d, maxDigits, expChar);
        return;
    }
    default:
        // Other letters (currency, hexadecimal ...) are not used by the game.
        WarnFormat(format, n, "is not a supported number format");
        AppendDefault(out, n);
        return;
    }
}

// ---- Composite formats ----

// Width of text as the platform counts it (UTF-16 units) from UTF-8 bytes.
size_t TextWidth(std::string_view text) {
    size_t width = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b & 0xC0) != 0x80) ++width; // a character starts here
        if ((b & 0xF8) == 0xF0) ++width; // outside the basic plane: two units
    }
    return width;
}

constexpr int kMaxIndexOrWidth = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses up to kMaxIndexOrWidth; false when there is no digit or it is too large.
bool ParseSmallNumber(std::string_view text, size_t& i, int& value) {
    if (i >= text.size() || !IsDigit(text[i])) return false;
    value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value >= kMaxIndexOrWidth) return false;
        ++i;
    }
    return true;
}

void SkipSpaces(std::string_view text, size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

struct Placeholder {
    int index = 0;
    int alignment = 0;
    std::string_view format;
    size_t end = 0; // just past the closing brace
};

// Parses "{index[,alignment][:format]}" starting at the '{' at `start`.
bool ParsePlaceholder(std::string_view text, size_t start, Placeholder& ph) {
    size_t i = start + 1;
    if (!ParseSmallNumber(text, i, ph.index)) return false;
    SkipSpaces(text, i);
    if (i < text.size() && text[i] == ',') {
        ++i;
        SkipSpaces(text, i);
        bool left = false;
        if (i < text.size() && text[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        if (!ParseSmallNumber(text, i, width)) return false;
        ph.alignment = left ? -width : width;
        SkipSpaces(text, i);
    }
    if (i < text.size() && text[i] == ':') {
        const size_t from = i + 1;
        const size_t close = text.find_first_of("{}", from);
        if (close == std::string_view::npos || text[close] != '}') return false;
        ph.format = text.substr(from, close - from);
        i = close;
    }
    if (i >= text.size() || text[i] != '}') return false;
    ph.end = i + 1;
    return true;
}

// Where the text of a bad placeholder starting at `start` ends: after its '}',
// or before the next '{' so that a following placeholder still works.
size_t BadPlaceholderEnd(std::string_view text, size_t start) {
    const size_t next = text.find_first_of("{}", start + 1);
    if (next == std::string_view::npos) return text.size();
    return text[next] == '}' ? next + 1 : next;
}

void ReportBadFormat(bool& reported, std::string_view format, std::string_view piece,
                     std::string_view problem) {
    if (reported) return; // one message per call is enough to find the text
    reported = true;
    std::string message = "Format: \"";
    message.append(piece);
    message += "\" ";
    message.append(problem);
    message += " in format \"";
    message.append(format);
    message += "\"; it is written as it stands";
    Debug::LogError(message);
}

} // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
    case Kind::Int:
        AppendNumber(out, Number::Int(i_), format);
        break;
    case Kind::UInt:
        AppendNumber(out, Number::UInt(u_), format);
        break;
    case Kind::Float:
        AppendNumber(out, Number::Real(f_, true), format);
        break;
    case Kind::Double:
        AppendNumber(out, Number::Real(d_, false), format);
        break;
    case Kind::Bool:
        out += b_ ? "True" : "False";
        break;
    case Kind::String:
        out.append(s_);
        break;
    }
}

std::string FormatArgs(std::string_view format, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(format.size() + 8 * count);
    bool reported = false;
    size_t i = 0;
    while (i < format.size()) {
        const size_t brace = format.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, brace - i));
        i = brace;
        const bool doubled = i + 1 < format.size() && format[i + 1] == format[i];
        if (doubled) {
            out += format[i];
            i += 2;
            continue;
        }
        if (format[i] == '}') {
            ReportBadFormat(reported, format, "}", "is an unmatched closing brace");
            out += '}';
            ++i;
            continue;
        }
        Placeholder ph;
        if (!ParsePlaceholder(format, i, ph)) {
            const size_t end = BadPlaceholderEnd(format, i);
            ReportBadFormat(reported, format, format.substr(i, end - i), "is not a valid placeholder");
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (static_cast<size_t>(ph.index) >= count) {
            if (!reported) {
                ReportBadFormat(reported, format, format.substr(i, ph.end - i),
                                "has index " + std::to_string(ph.index) + " but " + std::to_string(count) +
                                    (count == 1 ? " argument is given" : " arguments are given"));
            }
            out.append(format.substr(i, ph.end - i));
            i = ph.end;
            continue;
        }
        const size_t start = out.size();
        args[ph.index].AppendTo(out, ph.format);
        const size_t width = static_cast<size_t>(ph.alignment < 0 ? -ph.alignment : ph.alignment);
        const size_t written = TextWidth(std::string_view(out).substr(start));
        if (written < width) {
            if (ph.alignment > 0) {
                out.insert(start, width - written, ' ');
            } else {
                out.append(width - written, ' ');
            }
        }
        i = ph.end;
    }
    return out;
}

std::string ToString(double value) {
    std::string out;
    AppendNumber(out, Number::Real(value, false), {});
    return out;
}

std::string ToString(float value) {
    std::string out;
    AppendNumber(out, Number::Real(value, true), {});
    return out;
}

std::string ToString(int64_t value) {
    std::string out;
    AppendNumber(out, Number::Int(value), {});
    return out;
}

std::string FormatNumber(double value, std::string_view format) {
    std::string out;
    AppendNumber(out, Number::Real(value, false), format);
    return out;
}

std::string FormatNumber(float value, std::string_view format) {
    std::string out;
    AppendNumber(out, Number::Real(value, true), format);
    return out;
}

std::string FormatNumber(int64_t value, std::string_view format) {
    std::string out;
    AppendNumber(out, Number::Int(value), format);
    return out;
}

// ---- Parsing ----

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit.
bool IsRealText(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool mantissaDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        mantissaDigit = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            mantissaDigit = true;
    }
    if (!mantissaDigit) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
    }
    return i == text.size();
}

template <typename T> bool TryParseReal(std::string_view text, T& out) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(body, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (!IsRealText(text)) return false;
    T value{};
    // fast_float, as the standard library's from_chars does inside, rounds
    // correctly; it reads an overflow as infinity (refused here) and an
    // underflow as zero.
    const auto r = fast_float::from_chars(body.data(), body.data() + body.size(), value,
                                          fast_float::chars_format::general);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return false;
    if (std::isinf(value)) return false; // too large for the type
    out = negative ? -value : value;
    return true;
}

} // namespace

bool TryParseLong(std::string_view text, int64_t& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size()) return false;
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
    return true;
}

bool TryParseInt(std::string_view text, int& out) {
    int64_t value = 0;
    if (!TryParseLong(text, value)) return false;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    return TryParseReal(text, out);
}

bool TryParseDouble(std::string_view text, double& out) {
    return TryParseReal(text, out);
}
