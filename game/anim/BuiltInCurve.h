#pragma once
// The shared instances of the built-in easing curves.
//
//   float p = BuiltInCurve::GetCurve(EaseCurve::OutBack).Evaluate(t);
#include "game/anim/EaseCurve.h"
#include "game/anim/ICurve.h"

class BuiltInCurve {
public:
    // The process-wide curve of `curveType` (0 to 30, see EaseCurve). Any other
    // value logs "Invalid EaseCurve value" with the value and gives the Linear
    // curve, so an animation still runs. The reference lives for the run.
    static const ICurve& GetCurve(int curveType);
    static const ICurve& GetCurve(EaseCurve curveType) { return GetCurve(static_cast<int>(curveType)); }
};
