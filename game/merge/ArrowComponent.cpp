/*
 * Keeps an arrow model and its separate label node together from placement until the pool takes
 * the model back. SetInitPos takes a label if none is held, fills it and sets the home; slides
 * then run as a single routine that moves the model, while Update makes the label follow through
 * PlaceLabel. RecycleNode ends the routines and gives the label back, so the next use has to begin
 * with SetInitPos.
 */
#include "game/merge/ArrowComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"
#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/core/ComTool.h"
#include "game/pool/BasePoolComponent.h"

#include <cstring>

REGISTER_ENUM(ShowType, Normal, Show);
REGISTER_COMPONENT(ArrowComponent, lbParent, pop, badgeColor);

namespace {
BasePoolComponent* LabelPool() {
    ArrowConfig* table = ConfigManager::GetConfig<ArrowConfig>();
    return table ? table->arrowLevel.get() : nullptr;
}

template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

void ArrowComponent::Awake() {
    BaseConfigPool<ArrowConfigInfo>::Awake();
    node->tag = "Arrow";
    meshRenderer = node->GetComponentInChildren<MeshRenderer>(true);
}

void ArrowComponent::SetInitPos(Vector3 initPos_, Vector3 localScale, bool ShowAnimation) {
    type = ShowType::Normal;
    // A model placed again without being recycled keeps its label, so it never holds two. If no
    // label can be had, the rest still runs without one.
    if (!lb_level) {
        if (BasePoolComponent* pool = LabelPool()) {
            if (Node* label = pool->GetNode()) {
                lb_level = label;
                lb_text = label->GetComponentInChildren<Text>(true);
            }
        }
    }
    transform->SetEulerAngles({-30.0f, 0.0f, 0.0f});
    if (lb_level) {
        if (lb_text) lb_text->text = BadgeText(Level());
        if (Image* badge = lb_level->GetComponent<Image>()) badge->color = badgeColor;
        if (auto* rt = dynamic_cast<RectTransform*>(lb_level->transform)) {
            Vector2 size = rt->sizeDelta;
            size.x = Level() >= 10 ? BadgeWidthTwoDigits : BadgeWidthOneDigit;
            rt->sizeDelta = size;
        }
    }
    initPos = initPos_;
    initScale = localScale;
    if (!ShowAnimation) {
        transform->localScale = localScale;
        transform->SetPosition(initPos);
    }
    // Comes after the move above, so the label starts at the new place and not at the old one.
    PlaceLabel();
    SetLabelColor(Color::white());
}

std::string ArrowComponent::BadgeText(int level) {
    return Format("{0}", level);
}

void ArrowComponent::BringLabelToFront() {
    if (lb_level) lb_level->transform->SetAsLastSibling();
}

void ArrowComponent::RefreshItemPos() {
    // Two slides would both write position and scale each frame, so the running one is stopped
    // first.
    if (moveRoutine) StopRoutine(moveRoutine);
    SetLabelColor(Color::white());
    moveRoutine = StartRoutine(MoveBackAnimation(initPos), "MoveBackAnimation");
}

// initPos is left as it was, so a later RefreshItemPos still slides to the old home.
void ArrowComponent::MoveComplexPos(Vector3 endPos) {
    if (moveRoutine) StopRoutine(moveRoutine);
    moveRoutine = StartRoutine(MoveBackAnimation(endPos), "MoveBackAnimation");
}

Routine ArrowComponent::MoveBackAnimation(Vector3 endPos) {
    float t = 0.0f;
    const Vector3 p0 = transform->position();
    const Vector3 s0 = transform->localScale;
    const ICurve& ease = BuiltInCurve::GetCurve(EaseCurve::OutSine);
    while (t < MoveTime) {
        t += Time::deltaTime;
        // The clamp makes the last step land on the target whatever the frame time: with frames of
        // 0.04 s, t ends at 0.12, and 0.12 / 0.1 is cut to 1.
        float k = ease.Evaluate(Mathf::Clamp01(t / MoveTime));
        transform->SetPosition(p0 + (endPos - p0) * k);
        transform->localScale = s0 + (initScale - s0) * k;
        co_await NextFrame();
    }
}

void ArrowComponent::ShowChangEffect(int arrowID) {
    if (arrowID >= Level()) SetLabelColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
}

void ArrowComponent::HideChangEffect() {
    SetLabelColor(Color::white());
}

void ArrowComponent::RecycleNode() {
    transform->localScale = Vector3::one();
    if (pop) pop->transform->localScale = Vector3::one();
    StopAllRoutines();
    moveRoutine = {};
    if (lb_level) {
        if (BasePoolComponent* pool = LabelPool()) pool->RecycleNode(lb_level.get());
    }
    lb_level = nullptr;
    lb_text = nullptr;
}

void ArrowComponent::Update() {
    PlaceLabel();
}

void ArrowComponent::PlaceLabel() {
    if (!lb_level) return;
    Vector3 at = lbParent ? lbParent->transform->position() : transform->position();
    // The camera among the ancestors, looked up again only when the model
    // was moved under another one.
    if (!labelCamera || labelCameraParent != transform->parent()) {
        labelCamera = node->GetComponentInParent<Camera>();
        labelCameraParent = transform->parent();
    }
    Camera* camera = labelCamera.get();
    const Vector3 forward = camera ? camera->transform->forward() : Vector3::zero();
    Transform* label = lb_level->transform;
    const Transform* above = label->parent();
    const uint64_t parentStamp = above ? above->worldStamp() : 0;
    LabelPlace& last = labelPlace_;
    // The label's own local position and rotation are compared too, so a label moved by something
    // else is put back even when the arrow and the camera stand still.
    if (last.label == label && last.turned == (camera != nullptr) && SameBits(last.at, at) &&
        SameBits(last.forward, forward) && last.parentStamp == parentStamp &&
        SameBits(last.localPosition, label->localPosition) && SameBits(last.localRotation, label->localRotation))
        return;
    label->SetPosition(at);
    // The look target lies ahead of the label along the camera's forward direction and is not the
    // camera itself, so labels under one camera share one facing.
    if (camera) label->SetRotation(ComTool::GetLookTarget(at, at + forward, Vector3::forward()));
    last = LabelPlace{label, at, forward, camera != nullptr, parentStamp, label->localPosition, label->localRotation};
}

void ArrowComponent::SetLabelColor(Color color) {
    if (lb_text) lb_text->color = color;
}
