/*
 * Polls PlayerManager every frame and compares each amount with the one last written, so labels
 * follow a change without any event.
 */
#include "game/economy/CurrencyComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/core/BigNumber.h"
#include "game/economy/PlayerManager.h"

using PlayerInfo::CurrencyComponent;
REGISTER_COMPONENT(CurrencyComponent, lb_gold, tmp_gold, lb_diamond, tmp_diamond);

namespace PlayerInfo {

void CurrencyComponent::Update() {
    ShowGold();
    ShowDiamond();
}

void CurrencyComponent::ShowGold() {
    double whole = std::floor(PlayerManager::Instance()->Gold());
    // NaN never equals itself; without the second test a NaN amount would rebuild the text every
    // frame. Going from 12.3 to 12.9 rebuilds nothing, as both floor to 12.
    if (goldShown && (whole == shownGold || (std::isnan(whole) && std::isnan(shownGold)))) return;
    goldShown = true;
    shownGold = whole;
    std::string text = MathSelf::BigNumber(whole).ToValue(true);
    if (Text* t = lb_gold.get()) t->text = text;
    if (Text* t = tmp_gold.get()) t->text = text;
}

void CurrencyComponent::ShowDiamond() {
    int diamonds = PlayerManager::Instance()->Diamond();
    // The flag lets a first amount of 0 through, since shownDiamond also starts at 0.
    if (diamondShown && diamonds == shownDiamond) return;
    diamondShown = true;
    shownDiamond = diamonds;
    std::string text = Format("{0}", diamonds);
    if (Text* t = lb_diamond.get()) t->text = text;
    if (Text* t = tmp_diamond.get()) t->text = text;
}

} // namespace PlayerInfo
