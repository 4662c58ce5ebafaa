/*
 * Animates a node from coroutines that add the frame's deltaTime, set the scale or position, then
 * wait for the next frame. The node is held through a Ref and tested again after each wait, so a
 * routine ends quietly once its node is gone.
 */
#include "game/anim/ActionTool.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/anim/BuiltInCurve.h"

#include <cmath>

namespace {
// Progress of t through a span; a span of 0 or less is over at once.
float Progress(float t, float span) {
    // The test also avoids dividing by zero.
    return span > 0 ? Mathf::Clamp01(t / span) : 1.0f;
}
} // namespace

Routine ActionTool::ShowScaleOnesAction(Node* moveNode, float allTime, float scaleValue) {
    Ref<Node> target = moveNode;
    const ICurve& linear = BuiltInCurve::GetCurve(EaseCurve::Linear);
    const float half = allTime * 0.5f;
    const Vector3 one = Vector3::one();
    const Vector3 big(scaleValue, scaleValue, scaleValue);
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3 from = pass == 0 ? one : big;
        const Vector3 to = pass == 0 ? big : one;
        // Each pass starts from zero, so time overshot in the first is not carried into the
        // second.
        float t = 0;
        do {
            if (!target) co_return;
            t += Time::deltaTime;
            float p = Mathf::Clamp01(linear.Evaluate(Progress(t, half)));
            // With allTime 1 and scaleValue 2, t = 0.25 is half of the first pass and gives a
            // scale of 1.5.
            target->transform->localScale = from + (to - from) * p;
            co_await NextFrame();
        } while (t < half);
    }
}

Routine ActionTool::ShowVibrateAction(Node* moveNode, float allTime, float amplitude, float frequency) {
    Ref<Node> target = moveNode;
    if (!target) co_return;
    const Vector3 start = target->transform->position();
    float t = 0;
    while (true) {
        if (!target) co_return;
        t += Time::deltaTime;
        float a = amplitude * Mathf::Sin(t * frequency);
        target->transform->SetPosition(start + Vector3(a, a, a));
        // Tested after the position is set, so the last offset stays on the node.
        if (t > allTime) co_return;
        co_await NextFrame();
    }
}

// The curve is kept by reference across frames and must outlive the routine, as the BuiltInCurve
// instances do.
Routine ActionTool::ShowMoveAction(Node* moveNode, float endTime, Vector3 endPos, const ICurve& curve,
                                   std::function<void(Node*)> actionEnd) {
    Ref<Node> target = moveNode;
    if (!target) co_return;
    const Vector3 start = target->transform->position();
    float t = 0;
    do {
        if (!target) co_return;
        t += Time::deltaTime;
        // Clamping cuts off overshoot: OutBack at 0.5 gives about 1.088, which is held at 1, so
        // the node waits at endPos.
        float p = Mathf::Clamp01(curve.Evaluate(Progress(t, endTime)));
        target->transform->SetPosition(start + (endPos - start) * p);
        co_await NextFrame();
    } while (t < endTime);
    // Skipped when the node vanished during the last wait.
    if (actionEnd && target) actionEnd(target.get());
}
