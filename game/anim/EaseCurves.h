/*
 * Declares easing curves that turn progress x, meant to run from 0 to 1, into eased progress
 * through ICurve::Evaluate. Apart from rounding, each goes from 0 to 1, and each Out curve is its
 * In curve turned half around: Out(x) = 1 - In(1 - x). Evaluate is const and the classes have no
 * fields, so one instance can serve many animations at once. None of them clamps x or its result.
 */
#pragma once
// The built-in easing curves (Penner's easing functions), one class each.
// Arithmetic is single precision; the powers of 2 and the sines and cosines
// are taken in double precision and narrowed, and the second half of InOutBack
// is computed in double precision. Animations depend on these exact roundings.
// Use the shared instances through BuiltInCurve::GetCurve.
#include "game/anim/ICurve.h"

class LinearCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InSineCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutSineCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Slow at both ends, from half a cosine wave.
class InOutSineCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Higher powers start more slowly: at x = 0.5 quad gives 0.25, cubic 0.125, quart 0.0625 and quint
// 0.03125.
class InQuadCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutQuadCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutQuadCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InCubicCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutCubicCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutCubicCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InQuartCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutQuartCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutQuartCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InQuintCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutQuintCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutQuintCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Both ends of the Expo curves are special cases or exact powers, since 2^e never reaches 0.
class InExpoCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutExpoCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutExpoCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// The Circ curves follow a quarter circle and are undefined for x well outside 0 to 1.
class InCircCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutCircCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutCircCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Not InBack and OutBack at half size: it uses a larger overshoot constant.
class InOutBackCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Dips below 0 before it rises, so a caller that clamps sees a pause at the start.
class InBackCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutBackCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Stays within 0 to 1, touching 0 between bounces.
class InBounceCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutBounceCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutBounceCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

// Swings to both sides of 0 with growing width before it reaches 1.
class InElasticCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class OutElasticCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};

class InOutElasticCurve final : public ICurve {
public:
    float Evaluate(float x) const override;
};
