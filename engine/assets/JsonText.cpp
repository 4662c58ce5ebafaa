#include "engine/assets/JsonText.h"

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace JsonText {

namespace {

// The deepest nesting of brackets outside strings and comments, counted
// before the parser runs (which is when the reader below gave up), so a
// hostile file is refused before anything walks it. It skips what cannot
// matter through a table and runs through strings and comments with plain
// searches.
int NestingDepth(std::string_view text) {
    static constexpr auto kMatters = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : {'"', '/', '{', '[', '}', ']'}) table[c] = true;
        return table;
    }();
    int depth = 0, deepest = 0;
    const char* const t = text.data();
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && !kMatters[static_cast<unsigned char>(t[i])]) ++i;
        if (i == n) break;
        const char c = t[i++];
        if (c == '"') {
            // To the closing quote, stepping over escaped characters.
            while (i < n && t[i] != '"') i += t[i] == '\\' ? 2 : 1;
            ++i;
        } else if (c == '/' && i < n && t[i] == '/') {
            const void* newline = std::memchr(t + i, '\n', n - i);
            i = newline ? static_cast<size_t>(static_cast<const char*>(newline) - t) + 1 : n;
        } else if (c == '/' && i < n && t[i] == '*') {
            ++i;
            while (i + 1 < n && !(t[i] == '*' && t[i + 1] == '/')) ++i;
            i += 2;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Builds the value exactly as nlohmann::json::parse does, but keeps the
// parser's message instead of throwing it: the web build cannot catch, and a
// broken content file must be reported there too, not end the page.
class DomWithMessage : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit DomWithMessage(nlohmann::json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
        message = ex.what();
        return json_sax_dom_parser::parse_error(position, lastToken, ex);
    }

    std::string message;
};

// The reader content files go through: the same values as nlohmann's parser
// (with comments allowed), several times faster, because it copies strings in
// runs instead of a character at a time and converts short decimals without
// strtod. It accepts only what that parser accepts and gives up on anything
// else (malformed text, and rarities such as a byte-order mark or a NUL byte),
// leaving the verdict and the wording of the error to the parser. It also
// gives up past `maxDepth` levels of nesting, which bounds its recursion;
// the depth check then words the refusal. (Where it reads to the end, its
// depth is the one the check counts: it also gives up on a line comment that
// ends in a lone carriage return, which the check reads as going on.)
class Reader {
public:
    Reader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), decimalPoint_(DecimalPoint()), depthLeft_(maxDepth) {}

    bool Document(nlohmann::json& out) {
        if (p_ < end_ && static_cast<unsigned char>(*p_) == 0xEF) return false; // a byte-order mark
        return Skip() && Value(out) && Skip() && p_ == end_;
    }

private:
    // strtod reads the decimal point of the C locale, as the parser does.
    static char DecimalPoint() {
        const std::lconv* loc = std::localeconv();
        return loc && loc->decimal_point && *loc->decimal_point ? *loc->decimal_point : '.';
    }

    // Whitespace and comments; false for a comment the parser would refuse.
    bool Skip() {
        for (;;) {
            while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
            if (p_ == end_ || *p_ != '/') return true;
            if (end_ - p_ < 2) return false;
            if (p_[1] == '/') {
                p_ += 2;
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
                    if (*p_ == '\0') return false;
                    ++p_;
                }
                if (p_ < end_ && *p_ == '\r' && (p_ + 1 == end_ || p_[1] != '\n')) return false;
            } else if (p_[1] == '*') {
                p_ += 2;
                for (;;) {
                    if (p_ == end_ || *p_ == '\0') return false;
                    if (*p_ == '*' && p_ + 1 < end_ && p_[1] == '/') break;
                    ++p_;
                }
                p_ += 2;
            } else {
                return false;
            }
        }
    }

    bool Value(nlohmann::json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return Object(out);
        case '[':
            return Array(out);
        case '"': {
            std::string s;
            if (!String(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't':
            return Literal("true", 4) && (out = true, true);
        case 'f':
            return Literal("false", 5) && (out = false, true);
        case 'n':
            return Literal("null", 4) && (out = nullptr, true);
        default:
            return Number(out);
        }
    }

    bool Literal(const char* word, size_t length) {
        if (static_cast<size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return false;
        p_ += length;
        return true;
    }

    // Entering a level of nesting; false past the deepest allowed.
    struct Level {
        explicit Level(int& left) : left_(left) { --left_; }
        ~Level() { ++left_; }
        bool ok() const { return left_ >= 0; }
        int& left_;
    };

    bool Object(nlohmann::json& out) {
        Level level(depthLeft_);
        if (!level.ok()) return false;
        ++p_; // '{'
        out = nlohmann::json::object();
        auto& object = *out.get_ptr<nlohmann::json::object_t*>();
        if (!Skip()) return false;
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            key.clear();
            if (!String(key) || !Skip() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            // A key given twice keeps its last value, as the parser's does.
            nlohmann::json& slot = object[key];
            if (!Skip() || !Value(slot) || !Skip() || p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip()) return false;
        }
    }

    bool Array(nlohmann::json& out) {
        Level level(depthLeft_);
        if (!level.ok()) return false;
        ++p_; // '['
        out = nlohmann::json::array();
        auto& array = *out.get_ptr<nlohmann::json::array_t*>();
        if (!Skip()) return false;
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            array.emplace_back();
            if (!Value(array.back()) || !Skip() || p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip()) return false;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // The four hex digits after "\u", or -1.
    int CodeUnit() {
        if (end_ - p_ < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(p_[i]);
            if (h < 0) return -1;
            unit = unit * 16 + h;
        }
        p_ += 4;
        return unit;
    }
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Length of the well-formed UTF-8 sequence at p_ (a byte from 0x80), or 0.
    size_t Utf8Length() const {
        const auto* b = reinterpret_cast<const unsigned char*>(p_);
        const size_t left = static_cast<size_t>(end_ - p_);
        auto in = [&](size_t i, unsigned lo, unsigned hi) { return i < left && b[i] >= lo && b[i] <= hi; };
        const unsigned c = b[0];
        if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // A string at p_ (its opening quote), appended to `out`.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            out.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false; // a control character must be escaped
            if (c >= 0x80) {
                const size_t n = Utf8Length();
                if (n == 0) return false;
                out.append(p_, n);
                p_ += n;
                continue;
            }
            // An escape.
            if (end_ - p_ < 2) return false;
            const char e = p_[1];
            p_ += 2;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                int unit = CodeUnit();
                if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
                unsigned cp = static_cast<unsigned>(unit);
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    int low = CodeUnit();
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<unsigned>(low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as the parser types it: a
    // whole number that fits is unsigned (or signed when negative), anything
    // else a double, which must be finite.
    bool Number(nlohmann::json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        uint64_t mantissa = 0;
        int digits = 0;     // significant digits in `mantissa`
        bool exact = true;  // `mantissa` holds every digit
        int exponent10 = 0; // the value is mantissa * 10^exponent10
        auto addDigit = [&](char c) {
            if (digits == 0 && c == '0') return; // leading zeros add nothing
            if (digits < 19) {
                mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
                ++digits;
            } else {
                exact = false;
            }
        };
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && Digit(*p_)) addDigit(*p_++);
        }
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) {
                addDigit(*p_++);
                if (exact) --exponent10;
            }
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            bool negativeExponent = false;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
            if (p_ == end_ || !Digit(*p_)) return false;
            int e = 0;
            while (p_ < end_ && Digit(*p_)) {
                if (e < 100000) e = e * 10 + (*p_ - '0');
                ++p_;
            }
            exponent10 += negativeExponent ? -e : e;
        }
        if (integer) {
            // Twenty digits may or may not fit: the parser decides.
            if (!exact) return false;
            // The parser types a whole number by its sign.
            if (!negative) {
                out = static_cast<uint64_t>(mantissa);
                return true;
            }
            constexpr uint64_t kMostNegative = uint64_t{1} << 63; // the magnitude of INT64_MIN
            if (mantissa < kMostNegative) {
                out = -static_cast<int64_t>(mantissa);
                return true;
            }
            if (mantissa == kMostNegative) {
                out = std::numeric_limits<int64_t>::min();
                return true;
            }
        }
        // Powers of ten that a double holds exactly.
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double value;
        if (!integer && exact && mantissa <= (uint64_t{1} << 53) && exponent10 >= -22 && exponent10 <= 22) {
            // Both operands are exact, so one correctly rounded operation gives
            // the correctly rounded value, which is what strtod returns.
            const double m = static_cast<double>(mantissa);
            value = exponent10 < 0 ? m / kPow10[-exponent10] : m * kPow10[exponent10];
            if (negative) value = -value;
        } else {
            char small[64];
            std::string large;
            const size_t length = static_cast<size_t>(p_ - start);
            char* buffer = small;
            if (length >= sizeof small) {
                large.resize(length + 1);
                buffer = large.data();
            }
            for (size_t i = 0; i < length; ++i)
                buffer[i] = start[i] == '.' ? decimalPoint_ : start[i];
            buffer[length] = '\0';
            value = std::strtod(buffer, nullptr);
        }
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* p_;
    const char* const end_;
    const char decimalPoint_;
    int depthLeft_;
};

// A deeper limit goes to the check and the parser, which keeps its own stack.
constexpr int kReaderMaxDepth = 512;

void Write(const nlohmann::json& v, int depth, std::string& out, size_t budget) {
    if (out.size() > budget) return;
    if (v.is_object()) {
        if (depth >= 2) {
            out += v.empty() ? "{}" : "{...}";
            return;
        }
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
            if (!first) out += ',';
            first = false;
            out += nlohmann::json(it.key()).dump();
            out += ':';
            Write(it.value(), depth + 1, out, budget);
        }
        out += '}';
    } else if (v.is_array()) {
        if (depth >= 2) {
            out += v.empty() ? "[]" : "[...]";
            return;
        }
        out += '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
            if (!first) out += ',';
            first = false;
            Write(*it, depth + 1, out, budget);
        }
        out += ']';
    } else {
        out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace

bool Parse(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    if (maxDepth <= kReaderMaxDepth && Reader(text, maxDepth).Document(out)) return true;
    out = nlohmann::json();
    if (NestingDepth(text) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        out = nlohmann::json();
        return false;
    }
    DomWithMessage builder(out);
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true))
        return true;
    error = "malformed JSON: " + builder.message;
    out = nlohmann::json();
    return false;
}

std::string Preview(const nlohmann::json& value, size_t maxChars) {
    std::string out;
    Write(value, 0, out, maxChars);
    if (out.size() > maxChars) out = out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
    return out;
}

} // namespace JsonText
