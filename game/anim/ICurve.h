#pragma once
// An easing curve: progress x in [0, 1] to an eased value (0 at 0, 1 at 1;
// some curves overshoot in between). Curves hold no state.
//
// Curves are shared instances (BuiltInCurve::GetCurve) and never owned through
// this interface, hence the protected, non-virtual destructor: it keeps the
// instances trivially destructible, usable until the very end of the run.

class ICurve {
public:
    virtual float Evaluate(float x) const = 0;

protected:
    ICurve() = default;
    ICurve(const ICurve&) = default;
    ICurve& operator=(const ICurve&) = default;
    ~ICurve() = default;
};
