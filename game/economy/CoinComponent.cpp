/*
 * Moves a coin with a routine that runs two eased legs and then calls back. The coin must stand at
 * its start before InitAnimation, which measures the middle point from there.
 */
#include "game/economy/CoinComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/anim/BuiltInCurve.h"

REGISTER_COMPONENT(CoinComponent, t1, t2);

void CoinComponent::SetFlyParam(float mTime) {
    t1 = 0.7f * mTime;
    t2 = 0.3f * mTime;
}

void CoinComponent::InitAnimation(Vector3 endPos, MoveEnd callback) {
    int a = Random::Range(-200, 250);
    int b = Random::Range(50, 250);
    Vector3 middle = transform->localPosition + Vector3(static_cast<float>(a), static_cast<float>(b), 0.0f);
    StartMove(middle, endPos, std::move(callback));
}

void CoinComponent::StartMove(Vector3 v_middle, Vector3 endPos, MoveEnd callback) {
    // A coin has one flight at a time; a flight stopped here does not reach its callback.
    StopRoutine("Move");
    StartRoutine(Move(v_middle, endPos, std::move(callback)), "Move");
}

Routine CoinComponent::Move(Vector3 middle, Vector3 endPos, MoveEnd callback) {
    const ICurve& ease = BuiltInCurve::GetCurve(EaseCurve::InOutSine);
    struct Leg {
        Vector3 from, to;
        float time;
    };
    Leg legs[2] = {{transform->localPosition, middle, t1}, {middle, endPos, t2}};
    for (const Leg& leg : legs) {
        float t = 0.0f;
        while (true) {
            t += Time::deltaTime;
            // A leg of zero length in time goes straight to its end, without dividing by zero.
            float k = leg.time > 0.0f ? Mathf::Clamp01(t / leg.time) : 1.0f;
            k = Mathf::Clamp01(ease.Evaluate(k));
            transform->localPosition = leg.from + (leg.to - leg.from) * k;
            // Tested after the move, so a leg finishes at its end point, and the next one begins
            // in the same frame.
            if (t >= leg.time) break;
            co_await NextFrame();
        }
    }
    if (callback) callback(node);
}
