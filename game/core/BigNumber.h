#pragma once
// An amount that grows without practical bound (gold and the like), held as a
// double and shown as a short text: at most a few digits and a unit suffix.
//
//   MathSelf::BigNumber(1500).ToString()       == "1.5K"
//   MathSelf::BigNumber(123456789).ToString()  == "123.5M"
//   MathSelf::BigNumber(1e15).ToString()       == "1aa"
//
// Units step by 1000: "", K, M, B, T, then two letters aa, ab, ..., az, ba, ...
// Arithmetic is the plain double arithmetic of the two values: no
// normalisation and no overflow check.
#include <array>
#include <string>
#include <string_view>

namespace MathSelf {

class BigNumber {
public:
    // Units of 10^0, 10^3, 10^6, 10^9 and 10^12.
    static constexpr std::array<std::string_view, 5> unitList = {"", "K", "M", "B", "T"};
    // The letters of the two-letter units from 10^15 on ("aa" = 10^15, "ab" = 10^18, ...).
    static constexpr std::array<std::string_view, 26> unitList2 = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

    // The text shown for an infinite amount (the font has no infinity sign);
    // minus infinity shows "-MAX". NaN shows "NaN".
    static constexpr std::string_view infinityText = "MAX";

    double num = 0;

    BigNumber() = default;
    explicit BigNumber(double num_) : num(num_) {}

    friend BigNumber operator+(const BigNumber& a, const BigNumber& b) { return BigNumber(a.num + b.num); }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b) { return BigNumber(a.num - b.num); }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b) { return BigNumber(a.num * b.num); }
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b) { return BigNumber(a.num / b.num); }

    // The short text of `num`: divided by 1000 while it is at least 1000,
    // rounded (half to even) to one decimal when a unit is shown and the value
    // is above 100, otherwise to two, then written with up to 15 significant
    // digits and the unit. 999999 shows "1000K"; negative values are never
    // divided and show in full with at most two decimals.
    // Allocates nothing beyond the returned string.
    std::string ToString() const;
    // The same text; the flag is kept for callers and has no effect.
    std::string ToValue(bool needReturnForm) const;
    // The text starting from unit `index` with `value` already divided that far.
    // Index 0 formats `num` and ignores `value`.
    std::string ToValue(int index, double value) const;

    // The unit of index k (the value divided k times by 1000). An index past
    // the last two-letter unit logs "数值超出范围" and gives "aaa"; a negative
    // index logs the same and gives "".
    static std::string GetUnit(int index);

private:
    static std::string MakeText(double value, int index);
    static void AppendUnit(std::string& out, int index);
};

} // namespace MathSelf
