#pragma once
// Writes an advert button's words into the text widget on its node, from
// AdManager: `format` is a composite format whose {0} is the button text
// (RewardButtonText) and {1} the longer notice (RewardNoticeText), so a
// template says "RETRY\n{0}" and the words of this build's stand-in live in
// one place. The text is written when the component is created.
#include "game/core/BaseMonBehaviour.h"

#include <string>

class AdRewardText : public BaseMonBehaviour {
public:
    std::string format = "{0}";

    void Awake() override;
    // The words `format` gives with the stand-in's texts.
    static std::string Compose(const std::string& format);
};
