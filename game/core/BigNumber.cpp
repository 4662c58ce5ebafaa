#include "game/core/BigNumber.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <cmath>

namespace MathSelf {

namespace {
// Rounding is skipped from here on, as the platform's decimal rounding does:
// such values are whole numbers already, and scaling them could overflow.
constexpr double kRoundLimit = 1e16;
} // namespace

std::string BigNumber::ToString() const {
    return MakeText(num, 0);
}

std::string BigNumber::ToValue(bool /*needReturnForm*/) const {
    return MakeText(num, 0);
}

std::string BigNumber::ToValue(int index, double value) const {
    if (index == 0) return MakeText(num, 0);
    return MakeText(value, index);
}

std::string BigNumber::GetUnit(int index) {
    std::string unit;
    AppendUnit(unit, index);
    return unit;
}

std::string BigNumber::MakeText(double v, int k) {
    // Infinity would never leave the division loop below, and NaN has no digits.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) {
        std::string text(v < 0 ? "-" : "");
        text += infinityText;
        return text;
    }

    while (v >= 1000.0) {
        v /= 1000.0;
        ++k;
    }
    const bool hasUnit = k > 0;
    const double scale = (hasUnit && v > 100.0) ? 10.0 : 100.0;
    if (std::fabs(v) < kRoundLimit) v = std::nearbyint(v * scale) / scale; // ties to even
    if (v == 0.0) v = 0.0; // a small negative value rounds to -0: show "0"

    std::string text = ::ToString(v);
    AppendUnit(text, k);
    return text;
}

void BigNumber::AppendUnit(std::string& out, int index) {
    if (index < 0) {
        Debug::LogError("数值超出范围 (unit index " + std::to_string(index) + ")");
        return;
    }
    if (index < static_cast<int>(unitList.size())) {
        out += unitList[index];
        return;
    }
    const int j = index - static_cast<int>(unitList.size());
    const int letters = static_cast<int>(unitList2.size());
    if (j / letters >= letters) {
        Debug::LogError("数值超出范围 (unit index " + std::to_string(index) + ")");
        out += "aaa";
        return;
    }
    out += unitList2[j / letters];
    out += unitList2[j % letters];
}

} // namespace MathSelf
