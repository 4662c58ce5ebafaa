/*
 * Launches the gift when the FlyReward event arrives, and clears the manager's flying flag when
 * the window closes or has no gift to launch.
 */
#include "game/ui/UIFlyGoldGif.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/ui/FlyReward.h"

namespace FlyGold {

REGISTER_COMPONENT(UIFlyGoldGif, BASE_UI_FIELDS, flyReward);

void UIFlyGoldGif::Awake() {
    BaseUI::Awake();
    RegEvent<>(EventEnum::FlyReward, [this] { OnFlyReward(); });
    if (flyReward) flyReward->node->SetActive(false);
}

void UIFlyGoldGif::OnFlyReward() {
    FlyReward* gift = flyReward.get();
    if (!gift) {
        // Without a gift to show the offer could never end: let the count go on.
        ErrLog("flyReward is not set");
        FlyGoldMgr::Instance()->SetIsFly(false);
        return;
    }
    // Awake left the node inactive, so it is switched on before the flight starts.
    gift->node->SetActive(true);
    gift->StartFly();
}

bool UIFlyGoldGif::IsGiftFlying() const {
    return flyReward && flyReward->node->activeSelf() && flyReward->IsFlying();
}

void UIFlyGoldGif::OnClose() {
    // The gift is stopped before the flag below says that nothing flies.
    if (flyReward) flyReward->Abort();
    FlyGoldMgr::Instance()->SetIsFly(false);
}

} // namespace FlyGold
