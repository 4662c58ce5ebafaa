#include "engine/assets/JsonText.h"

namespace JsonText {

namespace {

// The deepest nesting of brackets outside strings and comments. A scan
// before the parse keeps the parse itself the fast one.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) ++i;
            ++i;
        } else if (c == '{' || c == '[') {
            if (++depth > deepest) deepest = depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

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
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                    /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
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
