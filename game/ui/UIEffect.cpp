#include "game/ui/UIEffect.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

REGISTER_COMPONENT(UIEffect, BASE_UI_FIELDS, Coin, Diamond);

void UIEffect::Awake() {
    BaseUI::Awake();
    InitFlyEffects();
}

// ---- coin and diamond bursts ----

void UIEffect::InitFlyEffects() {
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
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, startScreenPoint, nullptr, start) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, endScreenPoint, nullptr, end))
        return;
    effect->StartFly(Vector3(start.x, start.y, 0.0f), Vector3(end.x, end.y, 0.0f));
}
