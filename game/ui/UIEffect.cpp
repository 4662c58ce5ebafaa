/*
 * Plays coin and diamond bursts between two screen points and works out those points from UI
 * nodes. Awake builds one FlyEffect for each template that is set. FlyGoldFrom and FlyDiamondFrom
 * look up the effect window, turn the source node into a screen point, take the counter's point
 * from EffectInterface and pass both to the Show methods, which share StartBurst.
 */
#include "game/ui/UIEffect.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/UI.h"

REGISTER_COMPONENT(UIEffect, BASE_UI_FIELDS, Coin, Diamond);

void UIEffect::Awake() {
    BaseUI::Awake();
    InitFlyEffects();
}

// ---- coin and diamond bursts ----

void UIEffect::InitFlyEffects() {
    // An effect that already exists is kept, so a repeated call does not replace it.
    if (Coin && !goldEffect) goldEffect = std::make_unique<FlyEffect>(Coin.get(), transform);
    if (Diamond && !diamondEffect) diamondEffect = std::make_unique<FlyEffect>(Diamond.get(), transform);
}

void UIEffect::ShowGoldEffect(Vector2 startScreenPoint, Vector2 endScreenPoint) {
    if (!goldEffect) {
        WarnLog("goldEffect is not init");
        return;
    }
    StartBurst(goldEffect.get(), startScreenPoint, endScreenPoint);
}

void UIEffect::ShowDiamondEffect(Vector2 startScreenPoint, Vector2 endScreenPoint) {
    if (!diamondEffect) {
        WarnLog("diamondEffect is not init");
        return;
    }
    StartBurst(diamondEffect.get(), startScreenPoint, endScreenPoint);
}

void UIEffect::StartBurst(FlyEffect* effect, Vector2 startScreenPoint, Vector2 endScreenPoint) {
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    Vector2 start, end;
    // Both points are mapped before anything starts, so a failure of either one means no burst at
    // all.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, startScreenPoint, nullptr, start) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, endScreenPoint, nullptr, end))
        return;
    effect->StartFly(Vector3(start.x, start.y, 0.0f), Vector3(end.x, end.y, 0.0f));
}

Vector2 UIEffect::ScreenPointOf(const Node* n) {
    if (!n) return Vector2::zero();
    // A rect's pivot is its local origin, so (0, 0, 0) is carried through its resolved matrix; a
    // node without a RectTransform uses its plain position.
    auto* rt = dynamic_cast<RectTransform*>(n->transform);
    const Vector3 world = rt ? rt->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3::zero()) : n->transform->position();
    Canvas* canvas = n->GetComponentInParent<Canvas>();
    // A nested canvas takes the camera of its root canvas; with no canvas above the node, the
    // camera is null.
    if (canvas) canvas = canvas->rootCanvas();
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

void UIEffect::FlyGoldFrom(const Node* from) {
    UI* ui = UI::Current();
    UIEffect* effect = ui ? ui->GetForm<UIEffect>(false) : nullptr;
    if (effect && ui->EffectInterface) effect->ShowGoldEffect(ScreenPointOf(from), ui->EffectInterface->GoldEffectScreenPoint());
}

void UIEffect::FlyDiamondFrom(const Node* from) {
    UI* ui = UI::Current();
    UIEffect* effect = ui ? ui->GetForm<UIEffect>(false) : nullptr;
    if (effect && ui->EffectInterface)
        effect->ShowDiamondEffect(ScreenPointOf(from), ui->EffectInterface->DiamondEffectScreenPoint());
}
