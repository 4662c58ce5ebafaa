#include "game/economy/AdRewardText.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/economy/AdManager.h"

REGISTER_COMPONENT(AdRewardText, format);

void AdRewardText::Awake() {
    BaseMonBehaviour::Awake();
    if (Text* text = node->GetComponent<Text>())
        text->text = Compose(format);
    else
        ErrLog("没有文本组件");
}

std::string AdRewardText::Compose(const std::string& format) {
    return Format(format, std::string(AdManager::RewardButtonText), std::string(AdManager::RewardNoticeText));
}
