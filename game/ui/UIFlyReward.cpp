/*
 * Presents one gift offer and either pays it after a rewarded advert or lets the player put it
 * off. OnShow takes the kind and gold from a waiting offer passed as its argument, or else from
 * FlyGoldMgr. The advert button leads through AdManager to GetReward, which pays, resets
 * currentType and closes; the decline button may queue the offer before closing. OnClose uses
 * waitInfo to decide whether the manager's flying flag may be cleared, so that field must stay set
 * until then.
 */
#include "game/ui/UIFlyReward.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/Camera.h" // the registered `cell` field
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/core/BigNumber.h"
#include "game/economy/AdManager.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/economy/PlayerManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIFlyGoldGif.h"

#include <cmath>

namespace FlyGold {

REGISTER_COMPONENT(UIFlyReward, BASE_UI_FIELDS, Speed, Coin, Boost, AutoCollect, AddItem, AddCapacity, cell);

namespace {
AdWatchType PlacementOf(FlyRewardType type) {
    switch (type) {
    case FlyRewardType::Coin: return AdWatchType::FlyCoin;
    case FlyRewardType::AutoCollect: return AdWatchType::FlyAutoCollect;
    case FlyRewardType::Boost: return AdWatchType::FlyBoost;
    case FlyRewardType::Speed: return AdWatchType::FlySpeed;
    // Kinds without an advert placement of their own, such as AddItem and AddCapacity, end here.
    default: return AdWatchType::NoReward;
    }
}
} // namespace

Node* UIFlyReward::NodeOf(FlyRewardType type) const {
    switch (type) {
    case FlyRewardType::Speed: return Speed.get();
    case FlyRewardType::Coin: return Coin.get();
    case FlyRewardType::Boost: return Boost.get();
    case FlyRewardType::AutoCollect: return AutoCollect.get();
    case FlyRewardType::AddItem: return AddItem.get();
    case FlyRewardType::AddCapacity: return AddCapacity.get();
    default: return nullptr;
    }
}

std::string UIFlyReward::RewardText(FlyRewardType type, double gold, float buffSeconds) {
    if (type == FlyRewardType::Coin) return MathSelf::BigNumber(gold).ToValue(false);
    // The cast drops the fraction: 300.9 seconds reads "300s".
    return Format("{0}s", static_cast<int>(buffSeconds));
}

void UIFlyReward::OnShow(const FormArgs& args) {
    FlyGoldMgr* mgr = FlyGoldMgr::Instance();
    // Cleared first, since a window shown again could otherwise keep the last offer's entry and
    // pass for a reopened one.
    waitInfo.reset();
    if (const auto* info = args.Get<std::shared_ptr<WaitMainFlyInfo>>(0); info && *info) {
        // Reopened from the waiting list: its own kind and gold.
        waitInfo = *info;
        currentType = waitInfo->Type;
        gold = waitInfo->reward;
    } else {
        currentType = mgr->CurrentType();
        gold = mgr->FreeGold();
    }
    // False when the kind already waits, so that declining does not add a second entry.
    addWaitMain = !mgr->HasWaitMainType(currentType);
    SoundManager::Instance()->PlayerSoundName("Gift");

    // Each panel is set, not just the shown one, which turns off the panel left on by an earlier
    // show.
    for (FlyRewardType type : {FlyRewardType::Speed, FlyRewardType::Coin, FlyRewardType::Boost,
                               FlyRewardType::AutoCollect, FlyRewardType::AddItem, FlyRewardType::AddCapacity})
        if (Node* n = NodeOf(type)) n->SetActive(type == currentType);
    Node* shown = NodeOf(currentType);
    if (!shown) {
        ErrLog(Format("not find currentType:{0}", EnumName(currentType)));
        return;
    }
    IFlyInterface* fly = mgr->FlyInterface();
    // Without a FlyInterface the time is 0, and a buff offer reads "0s".
    const float seconds = fly ? fly->GetFlyBuffTime(currentType) : 0.0f;
    if (Node* lb = shown->Find("lb_money"))
        if (Text* text = lb->GetComponent<Text>()) text->text = RewardText(currentType, gold, seconds);
}

void UIFlyReward::OnClick(const std::string& name) {
    if (name == "btnAD") {
        // The window may be gone when the advert ends, so the callback tests this Ref before it
        // pays.
        Ref<UIFlyReward> self(this);
        AdManager::ShowRewardAd(PlacementOf(currentType), [self] {
            if (self) self->GetReward();
        });
    } else if (name == "btnClose") {
        // An offer with waitInfo came from the waiting list, so it is not queued again.
        if (addWaitMain && !waitInfo) FlyGoldMgr::Instance()->AddWaitMainType(currentType, gold);
        CloseForm();
    } else {
        BaseUI::OnClick(name);
    }
}

void UIFlyReward::GetReward() {
    if (currentType == FlyRewardType::None) return; // paid already, the window is closing
    FlyGoldMgr* mgr = FlyGoldMgr::Instance();
    if (currentType == FlyRewardType::Coin) {
        PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddGold(gold);
        // Called before the window closes, because the burst starts at the place of the Coin
        // panel.
        ShowGoldAction();
    } else if (BuffType buff = FlyGoldMgr::BuffOf(currentType); buff != BuffType::None) {
        IFlyInterface* fly = mgr->FlyInterface();
        Buff::BuffManager::Instance()->AddBuffTime(buff, fly ? fly->GetFlyBuffTime(currentType) : 0.0f);
    }
    // Has to come before the reset to None below, as it needs the kind that was just paid.
    mgr->GetFlyType(currentType);
    SoundManager::Instance()->PlayerSoundName("Prize");
    currentType = FlyRewardType::None;
    CloseForm();
}

void UIFlyReward::ShowGoldAction() {
    Node* from = NodeOf(FlyRewardType::Coin);
    UIEffect::FlyGoldFrom(from ? from : node);
}

void UIFlyReward::OnClose() {
    // An offer reopened from the waiting list may be open while a new gift
    // flies: only the gift's own offer ends the gift.
    const bool fromGift = !waitInfo;
    // fromGift is read before this reset; afterwards every offer would look like the gift's own.
    waitInfo.reset();
    if (!fromGift) return;
    UIFlyGoldGif* gif = UI::Instance()->GetForm<UIFlyGoldGif>(false);
    // A gift still in the air keeps the flag set. With no gift window there is nothing flying, so
    // the flag is cleared.
    if (!gif || !gif->IsGiftFlying()) FlyGoldMgr::Instance()->SetIsFly(false);
}

} // namespace FlyGold
