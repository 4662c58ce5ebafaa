/*
 * Drives one upgrade row. ShowInfo binds a level record and fills the texts, Update keeps the
 * buttons in step with the player's gold, and OnClick raises the level by gold or by advert. Both
 * routes end in UpgradeSuccess, which redraws the row and tells the rest of the game. Until a
 * record is bound, updates and clicks do nothing.
 */
#include "game/world/LevelWithCostComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/core/BigNumber.h"
#include "game/core/EventManager.h"
#include "game/economy/AdManager.h"
#include "game/economy/PlayerManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIPulse.h"
#include "game/world/LevelInfo.h"
#include "game/world/WorldManager.h"

#include <algorithm>
#include <cmath>

REGISTER_ENUM(UILevelType, None, ArrowCreateLevel, Blood, BloodRecovery, HeroInfo);
REGISTER_COMPONENT(LevelWithCostComponent, lb_level, lb_cost, lb_content, lb_adcost, btn_upgrade, btn_ad,
                   type, addBtnListenerList);

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    // An unassigned label is skipped, so a row may leave labels out.
    if (Text* t = label.get()) t->text = text;
}
} // namespace

void LevelWithCostComponent::Awake() {
    // Adds the two buttons to the listener list unless they are already there, which avoids a
    // double entry. This must precede the base Awake, which wires the listed buttons to OnClick.
    for (Button* button : {btn_upgrade.get(), btn_ad.get()}) {
        if (!button) continue;
        bool listed = std::any_of(addBtnListenerList.begin(), addBtnListenerList.end(),
                                  [button](const Ref<Button>& b) { return b.get() == button; });
        if (!listed) addBtnListenerList.emplace_back(button);
    }
    BaseMonBehaviour::Awake();
}

std::string LevelWithCostComponent::CostText(double cost) {
    // A price of 14.4 is passed on as 14.
    return MathSelf::BigNumber(std::floor(cost)).ToValue(true);
}

void LevelWithCostComponent::ShowInfo(LevelInfo* info) {
    // Stored even when null, which unbinds the row while its old texts stay.
    levelInfo = info;
    if (!levelInfo) return;
    ClientInfo* client = WorldManager::Instance()->ClientInfo();
    // These texts use the values without buffs, so a temporary buff does not look like part of the
    // upgrade. A hero row falls to the default and leaves the content label alone.
    switch (type) {
    case UILevelType::BloodRecovery:
        if (client)
            SetText(lb_content, MathSelf::BigNumber(client->GetHealthRecovery()).ToValue(true) + "/s");
        break;
    case UILevelType::Blood:
        if (client) SetText(lb_content, MathSelf::BigNumber(client->GetMaxHealth()).ToValue(true));
        break;
    case UILevelType::ArrowCreateLevel:
        if (client) {
            std::string level = std::to_string(client->GenerateArrowInfo->Level());
            if (LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>())
                SetText(lb_content, language->GetStringContent("ArrowLevelInfo", {level}));
        }
        break;
    default:
        break;
    }
    SetText(lb_level, Format("LV.{0}", levelInfo->Level()));
    std::string cost = CostText(levelInfo->GetLevelUpCost());
    SetText(lb_cost, cost);
    // The free button shows no price: it costs nothing.
    if (lb_adcost) lb_adcost->node->SetActive(false);
}

void LevelWithCostComponent::Update() {
    if (!levelInfo) return;
    // Checked on every update because gold can change without this row being told.
    bool enough = PlayerInfo::PlayerManager::Instance()->GoldInterface()->CheckEnoughCount(
        PrizeType::Gold, levelInfo->GetLevelUpCost(), false);
    if (Button* b = btn_upgrade.get()) b->interactable = enough;
    if (Button* b = btn_ad.get()) {
        bool show = AdManager::IsRewardADReady() && !enough;
        // The node is switched only when its state differs, not on every update.
        if (b->node->activeSelf() != show) b->node->SetActive(show);
    }
}

void LevelWithCostComponent::OnClick(const std::string& name) {
    if (!levelInfo) return;
    if (name == "btn_upgrade") {
        if (levelInfo->LevelUp(false)) UpgradeSuccess();
    } else if (name == "btn_ad") {
        // The reward callback may run after the row is gone, so it holds a Ref and tests it
        // instead of using a bare this.
        Ref<LevelWithCostComponent> self(this);
        AdManager::ShowRewardAd(AdWatchType::UpGrade, [self] {
            // The record is read when the reward arrives, so the level goes to whichever record
            // the row shows then. A free level is still refused at the maximum, and nothing is
            // celebrated in that case.
            if (self && self->levelInfo && self->levelInfo->LevelUp(true)) self->UpgradeSuccess();
        });
    } else {
        BaseMonBehaviour::OnClick(name);
    }
}

void LevelWithCostComponent::UpgradeSuccess() {
    // Redrawn first, so the labels that pop below already carry the new level and value.
    ShowInfo(levelInfo);
    SoundManager::Instance()->PlayerSoundName("LevelUp");
    // The row glows and its new numbers pop.
    if (UIPulse* row = UIPulse::On(node)) row->Flash(UpgradeGlow(), UpgradeGlowSeconds);
    for (Text* label : {lb_level.get(), lb_content.get()})
        if (label) UIPulse::On(label->node)->Pulse(UpgradePop, UpgradePopSeconds);
    EventManager* bus = EventManager::Instance();
    switch (type) {
    case UILevelType::ArrowCreateLevel:
        bus->EmitEvent(EventEnum::UpCreateArrowValue);
        break;
    case UILevelType::HeroInfo:
        bus->EmitEvent(EventEnum::ClientCharacterLevelUp);
        break;
    case UILevelType::Blood:
        // The health is refilled before the event goes out, so listeners read the full value under
        // the new maximum.
        if (ClientInfo* client = WorldManager::Instance()->ClientInfo()) client->RefreshHealth();
        bus->EmitEvent(EventEnum::UpHealthMaxValue);
        break;
    // A recovery upgrade needs no event here; its new rate is simply read from the level.
    default:
        break;
    }
}
