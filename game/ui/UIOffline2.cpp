/*
 * Works out the offline offer when the window opens, keeps it in `money`, and pays it when the
 * advert's reward arrives. The offer is cleared before the window closes, so one opening pays at
 * most once.
 */
#include "game/ui/UIOffline2.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/core/BigNumber.h"
#include "game/economy/AdManager.h"
#include "game/economy/OffLineManager.h"
#include "game/economy/PlayerManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/world/WorldManager.h"

namespace Offline {

REGISTER_COMPONENT(UIOffline2, BASE_UI_FIELDS, lb_money, lb_time, startNode);

std::string UIOffline2::AwayText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // 3900 seconds give h = 1 and m = 65 % 60 = 5, shown as "1h 05m"; seconds are dropped once
    // there are hours.
    const int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return Format("{0}h {1:D2}m", h, m);
    if (m > 0) return Format("{0}m {1:D2}s", m, s);
    return Format("{0}s", s);
}

void UIOffline2::OnShow(const FormArgs& args) {
    money = 0;
    std::optional<int64_t> seconds = args.GetInteger(0);
    if (!seconds) {
        ErrLog("没有消息内容");
        if (lb_money) lb_money->text = "";
        CloseForm();
        return;
    }
    IProduceTimeInterface* produce = OffLineManager::Instance()->ProduceTimeInterface;
    // Without a producer the rate is 0.
    const double rate = produce ? produce->ProduceSpeedSec() : 0.0;
    money = OffLineManager::OfflineGold(rate, *seconds);
    if (lb_money) lb_money->text = MathSelf::BigNumber(money).ToValue(false);
    if (lb_time) lb_time->text = AwayText(*seconds);
    if (money == 0) CloseForm();
}

void UIOffline2::OnClick(const std::string& name) {
    if (name != "btnAD") return;
    // The advert outlives this call and the window may be gone when it ends, so the callback holds
    // a handle and tests it before paying.
    Ref<UIOffline2> self(this);
    AdManager::ShowRewardAd(AdWatchType::Offline, [self] {
        if (self) self->GetADOfflineReward();
    });
}

void UIOffline2::GetADOfflineReward() {
    // One payment per opening: a second press while the window closes pays nothing.
    if (money <= 0) return;
    PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddGold(money);
    // Cleared before closing, so a second reward callback finds nothing to pay.
    money = 0;
    ShowGoldAction();
    CloseForm();
}

void UIOffline2::ShowGoldAction() {
    UIEffect::FlyGoldFrom(startNode ? startNode.get() : node);
}

} // namespace Offline
