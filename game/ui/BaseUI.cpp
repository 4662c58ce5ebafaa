/*
 * Takes a window from hidden to shown and back, animating its position, scale or alpha on the way.
 * Showing and closing each pick a helper by the window's effect setting, and the helper hands
 * Effect a function that turns progress into one of those values. A close effect ends in
 * OnCloseFormFinish, which is called directly when there is no effect, so both ways reset the
 * window and hide its canvas. closing_ lets ShowFormAction recognise a close it interrupts.
 */
#include "game/ui/BaseUI.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/anim/BuiltInCurve.h"
#include "game/ui/UI.h"
#include "game/ui/UICanvas.h"

REGISTER_ENUM(UILayer, NONE, BACKGROUND, NORMAL, NORMALPLUS, ADDITION, TOP, NOTICE, SHADE, DEBUG);
REGISTER_ENUM(ShowEffectEnum, None, FromTop, FromBottom, FromLeft, FromRight, FromCenter, FormCenterAndFadeIn,
              FadeIn);
REGISTER_ENUM(CloseEffectEnum, None, ToTop, ToBottom, ToLeft, ToRight, ToCenter, ToCenterAndFadeOut, FadeOut);
REGISTER_COMPONENT(BaseUI, BASE_UI_FIELDS);

void BaseUI::Awake() {
    BaseMonBehaviour::Awake();
    Ref<BaseUI> self(this);
    for (auto& button : addCloseBtnListenerList) {
        if (!button) continue;
        button->onClick.AddListener([self] {
            if (self) self->CloseForm();
        });
    }
    rectTransform = dynamic_cast<RectTransform*>(transform);
    canvasGroup = node->GetComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = node->AddComponent<CanvasGroup>();
    initPos = Vector3::zero();
}

void BaseUI::Update() {
    if (uiCanvas && uiCanvas->isShow) OnUpdate();
}

float BaseUI::Alpha() const {
    return canvasGroup ? canvasGroup->alpha : 1.0f;
}
void BaseUI::SetAlpha(float value) {
    if (canvasGroup) canvasGroup->alpha = value;
}

// Handlers go on before OnShow, so an event raised while OnShow fills the window already reaches
// it.
void BaseUI::ShowForm(const FormArgs& args) {
    ShowFormAction();
    RegisterEvent();
    OnShow(args);
}

void BaseUI::CloseForm() {
    if (!uiCanvas) {
        ErrLog("没有找到画布节点");
        return;
    }
    if (!uiCanvas->isShow) {
        Log("界面已经关闭");
        return;
    }
    // The window drops its handlers and leaves the manager's showing forms before the effect
    // starts, so it no longer answers events while it slides or fades out.
    UnRegisterEvent();
    if (UI* ui = UI::Current()) ui->RemoveShowingForm(uiCanvas.get());
    CloseFormAction();
}

void BaseUI::OnCloseFormFinish() {
    // Stopping the routines comes first: ToCenterAndFadeOut runs two that both end here, and the
    // first to arrive must keep the other from running OnClose again.
    StopAllRoutines();
    closing_ = false;
    SetAlpha(1.0f);
    transform->localPosition = initPos;
    transform->localScale = Vector3::one();
    OnClose();
    if (uiCanvas) uiCanvas->ShowActive(false);
}

// This is how far a centred window must move to lie just outside the canvas: a 600 by 400 window
// on a 750 by 1334 canvas gets 375 + 300 = 675 across and 667 + 200 = 867 up or down.
Vector2 BaseUI::SlideDistance() const {
    Vector2 canvasSize, windowSize;
    if (uiCanvas) {
        if (auto* rt = dynamic_cast<RectTransform*>(uiCanvas->transform)) canvasSize = rt->rect().size();
    }
    if (rectTransform) windowSize = rectTransform->rect().size();
    return Vector2(canvasSize.x / 2 + windowSize.x / 2, canvasSize.y / 2 + windowSize.y / 2);
}

// With a duration of 0.2 and frames of 0.05 s, p runs 0.25, 0.5, 0.75, 1. The wait after the last
// step leaves the end state in place for a frame before a close finishes. A duration of 0 gives p
// = 1 at once instead of dividing by zero.
Routine BaseUI::Effect(float duration, std::function<void(float p)> apply, bool finishesClose) {
    float e = Time::deltaTime;
    auto progress = [&e, duration] { return duration > 0.0f ? Mathf::Clamp01(e / duration) : 1.0f; };
    apply(progress());
    co_await NextFrame();
    while (e < duration) {
        e += Time::deltaTime;
        apply(progress());
        co_await NextFrame();
    }
    if (finishesClose) OnCloseFormFinish();
}

namespace {
// Moves through the transform; the UI layout takes the move over.
void SetLocal(Transform* t, Vector3 p) {
    t->localPosition = p;
}
} // namespace

void BaseUI::StartOpenMove(Vector3 start) {
    const Vector3 end = initPos;
    Transform* t = transform;
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::Linear);
    StartRoutine(
        Effect(
            ShowEffectTime, [=](float p) { SetLocal(t, start + (end - start) * curve->Evaluate(p)); }, false),
        "OpenMove");
}

void BaseUI::StartCloseMove(Vector3 end) {
    const Vector3 start = transform->localPosition;
    Transform* t = transform;
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::Linear);
    StartRoutine(
        Effect(
            CloseEffectTime, [=](float p) { SetLocal(t, start + (end - start) * curve->Evaluate(p)); }, true),
        "CloseMove");
}

void BaseUI::StartOpenFromCenter() {
    const float from = initScale;
    Transform* t = transform;
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::OutBack);
    StartRoutine(Effect(
                     ShowEffectTime,
                     [=](float p) {
                         // OutBack overshoots 1 and is left unclamped, so the window bounces: from
                         // 0.4, a curve value of 1.1 gives 0.4 + 0.6 * 1.1 = 1.06 before it
                         // settles at 1.
                         float s = from + (1.0f - from) * curve->Evaluate(p);
                         t->localScale = Vector3(s, s, s);
                     },
                     false),
                 "OpenFromCenter");
}

void BaseUI::StartOpenFadeIn() {
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::Linear);
    StartRoutine(Effect(
                     ShowEffectTime, [this, curve](float p) { SetAlpha(curve->Evaluate(p)); }, false),
                 "OpenFadeIn");
}

void BaseUI::StartCloseToCenter() {
    const float to = initScale;
    Transform* t = transform;
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::InBack);
    StartRoutine(Effect(
                     CloseEffectTime,
                     [=](float p) {
                         // InBack dips below 0 at first; the clamp holds the scale at 1 there,
                         // where -0.1 with a target of 0.4 would swell the window to 1.06.
                         float c = Mathf::Clamp01(curve->Evaluate(p));
                         float s = 1.0f + (to - 1.0f) * c;
                         t->localScale = Vector3(s, s, s);
                     },
                     true),
                 "CloseToCenter");
}

// Each step scales the alpha already reached, so the fade compounds: from 1, with p at 0.25, 0.5,
// 0.75 and 1, alpha goes to 0.75, 0.375, about 0.09 and 0.
void BaseUI::StartCloseFadeOut() {
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::Linear);
    StartRoutine(Effect(
                     CloseEffectTime,
                     [this, curve](float p) { SetAlpha(Alpha() * (1.0f - curve->Evaluate(p))); }, true),
                 "CloseFadeIn");
}

void BaseUI::ShowFormAction() {
    // This also ends a running close before it reaches OnCloseFormFinish, so that close neither
    // calls OnClose nor hides the canvas being shown.
    StopAllRoutines();
    if (closing_) {
        closing_ = false;
        SetAlpha(1.0f);
        transform->localPosition = initPos;
        transform->localScale = Vector3::one();
    }
    const Vector2 d = SlideDistance();
    switch (ShowEffectType) {
    case ShowEffectEnum::FromTop:
        StartOpenMove(initPos + Vector3(0, d.y, 0));
        break;
    case ShowEffectEnum::FromBottom:
        StartOpenMove(initPos - Vector3(0, d.y, 0));
        break;
    case ShowEffectEnum::FromLeft:
        StartOpenMove(initPos - Vector3(d.x, 0, 0));
        break;
    case ShowEffectEnum::FromRight:
        StartOpenMove(initPos + Vector3(d.x, 0, 0));
        break;
    case ShowEffectEnum::FromCenter:
        StartOpenFromCenter();
        break;
    case ShowEffectEnum::FormCenterAndFadeIn:
        StartOpenFadeIn();
        StartOpenFromCenter();
        break;
    case ShowEffectEnum::FadeIn:
        StartOpenFadeIn();
        break;
    default:
        break;
    }
}

void BaseUI::CloseFormAction() {
    const Vector2 d = SlideDistance();
    // Set before the switch because without an effect OnCloseFormFinish runs inside it and clears
    // the flag; set afterwards, it would stay true on a hidden window.
    closing_ = true;
    switch (CloseEffectType) {
    case CloseEffectEnum::ToTop:
        StartCloseMove(initPos + Vector3(0, d.y, 0));
        break;
    case CloseEffectEnum::ToBottom:
        StartCloseMove(initPos - Vector3(0, d.y, 0));
        break;
    case CloseEffectEnum::ToLeft:
        StartCloseMove(initPos - Vector3(d.x, 0, 0));
        break;
    case CloseEffectEnum::ToRight:
        StartCloseMove(initPos + Vector3(d.x, 0, 0));
        break;
    case CloseEffectEnum::ToCenter:
        StartCloseToCenter();
        break;
    case CloseEffectEnum::ToCenterAndFadeOut:
        StartCloseFadeOut();
        StartCloseToCenter();
        break;
    case CloseEffectEnum::FadeOut:
        StartCloseFadeOut();
        break;
    default:
        OnCloseFormFinish();
        break;
    }
}
