/*
 * Stateless helpers that work from their arguments alone, except the day test, which also reads
 * the clock. Colour text takes one of two paths: a leading '#' goes to the hex parser, anything
 * else to a scan of the name table, and failures on both end in the same warning and white result.
 * The look rotation is built for the forward axis first and then corrected for the requested one.
 */
#include "game/core/ComTool.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <array>
#include <string>

namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"red", {0xFF, 0x00, 0x00, 0xFF}},       {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},      {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
    {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}}, {"purple", {0x80, 0x00, 0x80, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"black", {0x00, 0x00, 0x00, 0xFF}},     {"orange", {0xFF, 0xA5, 0x00, 0xFF}},
    {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},     {"maroon", {0x80, 0x00, 0x00, 0xFF}},
    {"green", {0x00, 0x80, 0x00, 0xFF}},     {"olive", {0x80, 0x80, 0x00, 0xFF}},
    {"navy", {0x00, 0x00, 0x80, 0xFF}},      {"teal", {0x00, 0x80, 0x80, 0xFF}},
    {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},      {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
}};

// Gives 0 to 15, or -1 for a character that is not a hex digit; ParseHexColor relies on the
// negative value to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

// "#RGB", "#RRGGBB" or "#RRGGBBAA"; false for any other text.
bool ParseHexColor(std::string_view digits, Color32& out) {
    std::array<int, 8> d{};
    // The length test comes before the loop because d holds eight digits; a longer text would
    // write past its end.
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    for (size_t i = 0; i < digits.size(); ++i) {
        d[i] = HexDigit(digits[i]);
        if (d[i] < 0) return false;
    }
    auto byte = [](int hi, int lo) { return static_cast<uint8_t>(hi * 16 + lo); };
    if (digits.size() == 3) {
        // The short form doubles each digit: F80 gives FF, 88, 00, since 15 * 16 + 15 = 255 and 8
        // * 16 + 8 = 136.
        out = {byte(d[0], d[0]), byte(d[1], d[1]), byte(d[2], d[2]), 0xFF};
    } else {
        const uint8_t alpha = digits.size() == 8 ? byte(d[6], d[7]) : uint8_t{0xFF};
        out = {byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5]), alpha};
    }
    return true;
}

} // namespace

bool ComTool::IsNeedReset(int64_t lastResetDateTick) {
    if (lastResetDateTick == 0) return true;
    if (lastResetDateTick < DateTime::MinTicks || lastResetDateTick > DateTime::MaxTicks) {
        Debug::LogError("IsNeedReset: lastResetDateTick " + std::to_string(lastResetDateTick) +
                        " is not a date; the counter is reset");
        return true;
    }
    // Compares calendar dates, not elapsed time: a reset at 23:59 is due again one minute later,
    // while one at 00:01 holds for the rest of that day. A stored date in the future also differs
    // from today and gives true.
    return DateTime::FromTicks(lastResetDateTick).Date() != Clock::Today();
}

Quaternion ComTool::GetLookTarget(Vector3 selfPos, Vector3 targetPos, Vector3 selfDirection,
                                  Vector3 upwards) {
    const Vector3 d = targetPos - selfPos;
    // A zero offset has no direction to look along, so nearly equal positions return before
    // LookRotation is asked for one.
    if (Mathf::Approximately(d.x, 0.0f) && Mathf::Approximately(d.y, 0.0f) && Mathf::Approximately(d.z, 0.0f))
        return Quaternion::identity();

    const Quaternion q = Quaternion::LookRotation(d, upwards);
    // The look rotation points the local forward axis at the target; a turn
    // applied first brings the chosen local axis onto forward.
    if (selfDirection == Vector3::back()) return q * Quaternion::AngleAxis(180.0f, Vector3::up());
    if (selfDirection == Vector3::up()) return q * Quaternion::AngleAxis(90.0f, Vector3::right());
    if (selfDirection == Vector3::down()) return q * Quaternion::AngleAxis(-90.0f, Vector3::right());
    if (selfDirection == Vector3::left()) return q * Quaternion::AngleAxis(90.0f, Vector3::up());
    if (selfDirection == Vector3::right()) return q * Quaternion::AngleAxis(-90.0f, Vector3::up());
    return q;
}

Quaternion ComTool::GetLookTarget(Vector3 selfPos, Vector3 targetPos, Vector3 selfDirection) {
    return GetLookTarget(selfPos, targetPos, selfDirection, Vector3::up());
}

float ComTool::AngleToRadian(float angle) {
    return angle * 0.017453292f;
}

Color ComTool::HexToColor(std::string_view hex) {
    Color32 parsed;
    if (!hex.empty() && hex.front() == '#') {
        // Text with '#' that fails to parse is not tried as a name; it falls through to the
        // warning. Empty text takes the other branch, matches no name and ends there too.
        if (ParseHexColor(hex.substr(1), parsed)) return parsed;
    } else {
        for (const NamedColor& named : kNamedColors)
            if (EqualsIgnoreCase(hex, named.name)) return named.color;
    }
    Debug::LogWarning("HexToColor: \"" + std::string(hex) + "\" is not a colour; using white");
    return Color::white();
}
