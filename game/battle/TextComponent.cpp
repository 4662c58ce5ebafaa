#include "game/battle/TextComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"
#include "game/pool/NodePoolManager.h"

REGISTER_COMPONENT(TextComponent, lb, MoveNode, NormalColor, CriticalColor, RecoverColor);

namespace {
float SqrDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
constexpr float kArrived = 1e-10f;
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

void TextComponent::ShowMove(Vector3 endPos, DamageType type) {
    transform->SetPosition(endPos);
    if (Text* text = lb.get()) text->color = GetColorByType(type);
    if (Camera* cam = Camera::main()) {
        transform->SetRotation(Quaternion::LookRotation(cam->transform->forward()));
        Vector3 euler = transform->eulerAngles();
        euler.z = cam->transform->eulerAngles().z;
        transform->SetEulerAngles(euler);
    }
    if (Node* move = MoveNode.get()) {
        move->transform->localScale = Vector3::zero();
        move->transform->localPosition = Vector3::zero();
    }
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
            float p = grow.Evaluate(Mathf::Clamp01(clock / GrowTime));
            move->localScale = Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), p);
            co_await NextFrame();
        }
        clock = 0.0f;
        while (SqrDistance(move->localPosition, Vector3::up()) >= kArrived) {
            clock += Time::deltaTime;
            float p = rise.Evaluate(Mathf::Clamp01(clock / RiseTime));
            move->localPosition = Vector3::LerpUnclamped(Vector3::zero(), Vector3::up(), p);
            if (Text* text = lb.get()) text->color.a = 1.0f - p;
            co_await NextFrame();
        }
    }
    NodePoolManager::Instance()->RecycleNode(node);
}
