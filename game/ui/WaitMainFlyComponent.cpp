/*
 * Keeps the waiting offers as pooled entries and moves them each frame. The add event takes an
 * entry from the pool, places it at the canvas origin, and lets Init bind the offer and save that
 * place as the start of its flight. From then on the list's Update derives the entry's position
 * from its index and the offer's own times, while the entry's Update writes only the countdown.
 * The two classes share the offer object, so both follow the same clock.
 */
#include "game/ui/WaitMainFlyComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"
#include "game/core/ExtendMethod.h"
#include "game/economy/WaitMainFlyInfo.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/UI.h"
#include "game/ui/UIFlyReward.h"

#include <cmath>

namespace FlyGold {

REGISTER_COMPONENT(WaitMainFlyComponent_Child, addBtnListenerList, lb_leftTime, icon, lb_name);
REGISTER_COMPONENT(WaitMainFlyComponent, copyChild);

// ---- one entry ----

void WaitMainFlyComponent_Child::Awake() {
    BaseMonBehaviour::Awake();
    rectTransform = dynamic_cast<RectTransform*>(transform);
}

void WaitMainFlyComponent_Child::Init(const std::shared_ptr<WaitMainFlyInfo>& info) {
    waitMainFlyInfo = info;
    // No running countdown shows -1, so the Update call at the end writes the text even when a
    // reused entry last showed the same number.
    shownSeconds = -1;
    // The flight starts from here, so the entry must be in its starting place before Init is
    // called.
    if (rectTransform) initAnchoredPosition = rectTransform->anchoredPosition;
    const char* sprite = "";
    const char* name = "";
    switch (info ? info->Type : FlyRewardType::None) {
    case FlyRewardType::Coin: sprite = "FlyMainCoin", name = "Coin"; break;
    case FlyRewardType::Boost: sprite = "FlyMainBoost", name = "Boost"; break;
    case FlyRewardType::Speed: sprite = "FlyMainSpeed", name = "Speed"; break;
    case FlyRewardType::AutoCollect: sprite = "FlyMainAuto", name = "Auto"; break;
    default: WarnLog(Format("not find type:{0}", EnumName(info ? info->Type : FlyRewardType::None))); break;
    }
    if (icon) {
        if (*sprite) ExtendMethod::SetImage(icon.get(), sprite);
        else ExtendMethod::ClearImage(icon.get());
    }
    if (lb_name) lb_name->text = name;
    Update();
}

float WaitMainFlyComponent_Child::LeftTime() const {
    return waitMainFlyInfo ? waitMainFlyInfo->leftTime() : 0.0f;
}

void WaitMainFlyComponent_Child::Update() {
    // Rounded down: 14.9 seconds left shows "14s", and the last second shows "0s". The text is
    // written only when the whole number changes.
    const int seconds = static_cast<int>(std::floor(LeftTime()));
    if (seconds == shownSeconds || !lb_leftTime) return;
    shownSeconds = seconds;
    lb_leftTime->text = Format("{0}s", seconds);
}

void WaitMainFlyComponent_Child::OnClick(const std::string& name) {
    (void)name;
    if (!waitMainFlyInfo || LeftTime() <= 0.0f) return;
    UI::Instance()->ShowForm<UIFlyReward>(waitMainFlyInfo);
}

// ---- the list ----

void WaitMainFlyComponent::Awake() {
    BaseMonBehaviour::Awake();
    RegEvent<std::shared_ptr<WaitMainFlyInfo>>(
        EventEnum::AddWaitMainFlyInfo, [this](std::shared_ptr<WaitMainFlyInfo> info) { OnAddWaitMainFlyInfo(info); });
    if (copyChild) {
        copyChild->SetActive(false);
        // Without a template the pool stays null, and OnAddWaitMainFlyInfo then ignores each
        // offer.
        pool = BasePoolComponent::Init(copyChild.get(), transform, transform, 3);
    } else {
        ErrLog("copyChild is not set");
    }
}

void WaitMainFlyComponent::OnAddWaitMainFlyInfo(const std::shared_ptr<WaitMainFlyInfo>& info) {
    BasePoolComponent* entries = pool.get();
    if (!entries || !info) return;
    auto* child = entries->GetNode<WaitMainFlyComponent_Child>(transform);
    if (!child) return;
    // Entries fly in from the middle of the screen.
    if (Canvas* canvas = GetComponentInParent<Canvas>()) {
        if (auto* rt = dynamic_cast<RectTransform*>(canvas->transform)) {
            child->transform->SetPosition(rt->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3::zero()));
            if (child->rectTransform) child->rectTransform->ForceUpdate();
        }
    }
    child->Init(info);
    flyNodeList.emplace_back(child);
}

void WaitMainFlyComponent::Update() {
    const ICurve& ease = BuiltInCurve::GetCurve(EaseCurve::OutSine);
    // Runs from the end so that erasing an entry leaves the indexes still to be visited valid.
    // Entries behind an erased one were already placed this frame and take their new slot on the
    // next.
    for (size_t i = flyNodeList.size(); i-- > 0;) {
        WaitMainFlyComponent_Child* child = flyNodeList[i].get();
        if (!child) {
            flyNodeList.erase(flyNodeList.begin() + static_cast<long>(i));
            continue;
        }
        const float left = child->LeftTime();
        // The slot's height follows from the index: entry 2 rests at y = -240.
        const float b = -EntryStep * static_cast<float>(i);
        RectTransform* rt = child->rectTransform.get();
        // An entry without an offer reports 0 seconds, so it is recycled here too.
        if (left <= 0.0f) {
            flyNodeList.erase(flyNodeList.begin() + static_cast<long>(i));
            if (BasePoolComponent* entries = pool.get()) entries->RecycleNode(child->node);
            continue;
        }
        if (!rt) continue;
        if (left < RemoveTime) {
            // With 0.05 s left, k = (0.2 - 0.05) / 0.2 = 0.75, so the entry stands three quarters
            // of its width to the side.
            const float k = Mathf::Clamp01((RemoveTime - left) / RemoveTime);
            rt->anchoredPosition = Vector2(rt->rect().width * k, b);
        } else if (!(rt->anchoredPosition == Vector2(0.0f, b))) {
            const float since = child->waitMainFlyInfo ? child->waitMainFlyInfo->currentWaitTime : MoveTime;
            // Halfway through the flight, at 0.35 s, the input is 0.5 and out-sine gives about
            // 0.71 of the way. After MoveTime the input stays at 1, so a changed slot is reached
            // in one step.
            const float k = ease.Evaluate(Mathf::Clamp01(since / MoveTime));
            rt->anchoredPosition = child->initAnchoredPosition + (Vector2(0.0f, b) - child->initAnchoredPosition) * k;
        }
    }
}

} // namespace FlyGold
