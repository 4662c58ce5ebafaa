#pragma once
// Reading JSON content that nobody vouches for. Content files (tables,
// templates, sprite sidecars) are parsed with comments allowed and a bounded
// nesting depth, so a hostile or broken file is refused with a message
// instead of exhausting the stack; and a value quoted in a message is
// shortened and never walked deeper than a few levels.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace JsonText {

// Deeper than any table or template we write (a template nests a node's
// children a few levels, each level being two JSON levels).
inline constexpr int MaxDepth = 128;

// Parses `text` into `out`. False with `error` set (the parser's message, or
// the depth limit) when the text is not JSON we accept.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = MaxDepth);

// At most `maxChars` characters of `value` as JSON text for a message:
// containers past the second level show as {…} / […], long texts are cut
// with "...".
std::string Preview(const nlohmann::json& value, size_t maxChars = 60);

} // namespace JsonText
