#include "engine/assets/JsonText.h"

#include <array>
#include <cstring>

namespace JsonText {

namespace {

// The deepest nesting of brackets outside strings and comments. A scan
// before the parse keeps the parse itself the fast one. It reads every byte
// of every asset at start-up, so it skips what cannot matter through a table
// and runs through strings and comments with plain searches.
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
