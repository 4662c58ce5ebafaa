/*
 * Maps an EaseCurve number to one shared curve object through a constant table. The number is the
 * table index, so the order of the table is the contract: a curve added or moved in the enum must
 * be added or moved there too, and the array size adjusted.
 */
#include "game/anim/BuiltInCurve.h"

#include "engine/core/Log.h"
#include "game/anim/EaseCurves.h"

#include <array>
#include <string>

namespace {

// Curves hold no state, so their instances are constant-initialised and safe
// to use from any static initialiser.
constexpr LinearCurve linear;
// These objects need static storage, because the constexpr table below stores their addresses and
// GetCurve hands out references to them.
constexpr InSineCurve inSine;
constexpr OutSineCurve outSine;
constexpr InOutSineCurve inOutSine;
constexpr InQuadCurve inQuad;
constexpr OutQuadCurve outQuad;
constexpr InOutQuadCurve inOutQuad;
constexpr InCubicCurve inCubic;
constexpr OutCubicCurve outCubic;
constexpr InOutCubicCurve inOutCubic;
constexpr InQuartCurve inQuart;
constexpr OutQuartCurve outQuart;
constexpr InOutQuartCurve inOutQuart;
constexpr InQuintCurve inQuint;
constexpr OutQuintCurve outQuint;
constexpr InOutQuintCurve inOutQuint;
constexpr InExpoCurve inExpo;
constexpr OutExpoCurve outExpo;
constexpr InOutExpoCurve inOutExpo;
constexpr InCircCurve inCirc;
constexpr OutCircCurve outCirc;
constexpr InOutCircCurve inOutCirc;
// In this family InOut comes before In and Out, unlike the others; the table has the same order,
// with InOutBack at 22, InBack at 23 and OutBack at 24.
constexpr InOutBackCurve inOutBack;
constexpr InBackCurve inBack;
constexpr OutBackCurve outBack;
constexpr InBounceCurve inBounce;
constexpr OutBounceCurve outBounce;
constexpr InOutBounceCurve inOutBounce;
constexpr InElasticCurve inElastic;
constexpr OutElasticCurve outElastic;
constexpr InOutElasticCurve inOutElastic;

// In EaseCurve order.
constexpr std::array<const ICurve*, 31> curves = {
    &linear,   &inSine,     &outSine,   &inOutSine,   &inQuad,     &outQuad,    &inOutQuad,    &inCubic,
    &outCubic, &inOutCubic, &inQuart,   &outQuart,    &inOutQuart, &inQuint,    &outQuint,     &inOutQuint,
    &inExpo,   &outExpo,    &inOutExpo, &inCirc,      &outCirc,    &inOutCirc,  &inOutBack,    &inBack,
    &outBack,  &inBounce,   &outBounce, &inOutBounce, &inElastic,  &outElastic, &inOutElastic,
};

} // namespace

const ICurve& BuiltInCurve::GetCurve(int curveType) {
    // Both ends are tested before the cast to size_t below, where -1 would turn into a huge index.
    // For example, 30 gives InOutElastic, while 31 logs an error and gives Linear.
    if (curveType < 0 || curveType >= static_cast<int>(curves.size())) {
        Debug::LogError("Invalid EaseCurve value: curveType = " + std::to_string(curveType) +
                        "; using Linear");
        return linear;
    }
    return *curves[static_cast<size_t>(curveType)];
}
