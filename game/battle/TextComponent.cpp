/*
 * Shows floating numbers and keeps close ones apart. Spread works out a start point from a shared
 * ring of recent ones; ShowMove and ShowRampartMove then differ only in colour and share Start,
 * which resets the node and runs the animation. The animation hands the node back to the pool at
 * its end.
 */
#include "game/battle/TextComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"
#include "game/pool/NodePoolManager.h"

#include <array>

REGISTER_COMPONENT(TextComponent, lb, MoveNode, NormalColor, CriticalColor, RecoverColor, RampartColor);

namespace {
float SqrDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
// Compared with squared distances, so it stands for 0.00001 units.
constexpr float kArrived = 1e-10f;

// The start points of the numbers shown lately, in game time.
struct RecentNumbers : EngineModule {
    struct Entry {
        Vector3 point;
        // Far enough in the past that an unused entry does not count as recent.
        float time = -1e9f;
    };
    std::array<Entry, 32> ring{};
    size_t next = 0;
    RecentNumbers() { Engine::RegisterModule(this); }
    // If game time starts again from 0, old entries would lie in the future, and their negative
    // age would pass the StackTime test.
    void OnReset() override {
        ring.fill(Entry{});
        next = 0;
    }
} recentNumbers;
} // namespace

void TextComponent::Awake() {
    AbstractPool::Awake();
    if (!lb) lb = GetComponentInChildren<Text>(true);
}

Color TextComponent::GetColorByType(DamageType type) const {
    switch (type) {
    case DamageType::Recover:
        return RecoverColor;
    case DamageType::Critical:
        return CriticalColor;
    default:
        return NormalColor;
    }
}

Vector3 TextComponent::Spread(Vector3 endPos) {
    const float now = Time::time;
    int overlapping = 0;
    for (const auto& e : recentNumbers.ring)
        if (now - e.time < StackTime && SqrDistance(e.point, endPos) < StackRadius * StackRadius) ++overlapping;
    // Remembers the wanted point, not the shifted one, so later numbers for the same spot still
    // count this one.
    recentNumbers.ring[recentNumbers.next] = {endPos, now};
    recentNumbers.next = (recentNumbers.next + 1) % recentNumbers.ring.size();
    if (overlapping == 0) return endPos;
    Camera* cam = Camera::main();
    Vector3 up = cam ? cam->transform->up() : Vector3::up();
    Vector3 right = cam ? cam->transform->right() : Vector3::right();
    const float side = (overlapping % 2 == 1 ? 1.0f : -1.0f) * StackSide;
    return endPos + up * (StackStep * static_cast<float>(overlapping)) + right * side;
}

void TextComponent::ShowMove(Vector3 endPos, DamageType type) { Start(endPos, GetColorByType(type)); }

void TextComponent::ShowRampartMove(Vector3 endPos) { Start(endPos, RampartColor); }

void TextComponent::Start(Vector3 endPos, Color color) {
    transform->SetPosition(endPos);
    // Also restores the alpha that the last run faded out.
    if (Text* text = lb.get()) text->color = color;
    if (Camera* cam = Camera::main()) {
        transform->SetRotation(Quaternion::LookRotation(cam->transform->forward()));
        Vector3 euler = transform->eulerAngles();
        // LookRotation keeps the text upright in the world; copying z makes it follow the camera's
        // roll as well.
        euler.z = cam->transform->eulerAngles().z;
        transform->SetEulerAngles(euler);
    }
    if (Node* move = MoveNode.get()) {
        // The animation loops run until scale and height reach 1, so values left from the last run
        // would end them at once.
        move->transform->localScale = Vector3::zero();
        move->transform->localPosition = Vector3::zero();
    }
    // An animation still running would move this number and recycle the node too early.
    StopAllRoutines();
    if (isActiveAndEnabled()) StartRoutine(ShowMoveAnimation(), "ShowMoveAnimation");
}

Routine TextComponent::ShowMoveAnimation() {
    const ICurve& grow = BuiltInCurve::GetCurve(EaseCurve::Linear);
    const ICurve& rise = BuiltInCurve::GetCurve(EaseCurve::OutSine);
    Transform* move = MoveNode ? MoveNode->transform : nullptr;
    if (move) {
        float clock = 0.0f;
        while (SqrDistance(move->localScale, Vector3::one()) >= kArrived) {
            clock += Time::deltaTime;
            // Clamping lets the curve end exactly at 1, which ends the loop; halfway, at 0.1 s,
            // the scale is 0.5.
            float p = grow.Evaluate(Mathf::Clamp01(clock / GrowTime));
            move->localScale = Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), p);
            co_await NextFrame();
        }
        clock = 0.0f;
        while (SqrDistance(move->localPosition, Vector3::up()) >= kArrived) {
            clock += Time::deltaTime;
            float p = rise.Evaluate(Mathf::Clamp01(clock / RiseTime));
            move->localPosition = Vector3::LerpUnclamped(Vector3::zero(), Vector3::up(), p);
            // Height and fade share p: after 0.35 s the sine gives about 0.71, so the text is 0.71
            // up with alpha 0.29.
            if (Text* text = lb.get()) text->color.a = 1.0f - p;
            co_await NextFrame();
        }
    }
    // Without a MoveNode there is nothing to animate and the node goes back at once.
    NodePoolManager::Instance()->RecycleNode(node);
}
