/*
 * Awake writes the plain words once; Update composes them again with the countdown and touches the
 * widgets only when the result differs from `shown`.
 */
#include "game/economy/AdRewardText.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/AdManager.h"

REGISTER_ENUM(AdWatchType, NoReward, Offline, TurnTable, UpStage, UpGrade, Gift, GoldProduct, FlyCoin, FlyBoost,
              FlyAutoCollect, FlySpeed, AddItem, UnLockWorkShop, UnLockFactoryShop, LevelFactory, AddBattery,
              AddPrizeRatio, AddTurn, ComplexBattery, AddSpeedBuff, AddRunner, AddDoubleMoney, AddLevelStep,
              AddCapacity, ItemBuff, LevelUpTrash);
REGISTER_COMPONENT(AdRewardText, format, placement);

void AdRewardText::Awake() {
    BaseMonBehaviour::Awake();
    if (Text* text = node->GetComponent<Text>())
        text->text = shown = Compose(format);
    else
        ErrLog("没有文本组件");
}

void AdRewardText::Update() {
    // Without a placement the words from Awake stay and the button is left alone.
    if (placement == AdWatchType::NoReward) return;
    std::string words = Compose(format, placement);
    // This return also skips the button, so its greying relies on {0} being in the format: the
    // change from "FREE in 0:01" to "FREE" is what enables it again.
    if (words == shown) return;
    shown = words;
    if (Text* text = node->GetComponent<Text>()) text->text = shown;
    // Readiness includes the saved setting, so the button can be grey beside a plain "FREE".
    if (Button* button = node->GetComponentInParent<Button>())
        button->interactable = AdManager::IsRewardADReady(placement);
}

std::string AdRewardText::Compose(const std::string& format) {
    return Format(format, std::string(AdManager::RewardButtonText), std::string(AdManager::RewardNoticeText));
}

std::string AdRewardText::Compose(const std::string& format, AdWatchType placement) {
    return Format(format, AdManager::RewardButtonLabel(placement), std::string(AdManager::RewardNoticeText));
}
