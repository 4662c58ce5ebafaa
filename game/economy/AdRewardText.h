#pragma once
// Writes an advert button's words into the text widget on its node, from
// AdManager: `format` is a composite format whose {0} is the button text
// (RewardButtonText) and {1} the longer notice (RewardNoticeText), so a
// template says "RETRY\n{0}" and the words of this build's stand-in live in
// one place. The text is written when the component is created.
//
// With a `placement`, {0} says when that placement pays again while it is
// cooling down ("FREE in 2:41"), every frame, and the button the text sits
// on (on its node or above it) is greyed until then.
#include "game/core/BaseMonBehaviour.h"
#include "game/economy/AdWatchType.h"

#include <string>

class AdRewardText : public BaseMonBehaviour {
public:
    std::string format = "{0}";
    AdWatchType placement = AdWatchType::NoReward;

    void Awake() override;
    void Update() override;
    // The words `format` gives with the stand-in's texts.
    static std::string Compose(const std::string& format);
    // The same with {0} telling when `placement` is back.
    static std::string Compose(const std::string& format, AdWatchType placement);

private:
    std::string shown;
};
