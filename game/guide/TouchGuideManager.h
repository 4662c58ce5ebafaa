#pragma once
// The touch tutorial: tap the battlefield to hit a monster. A tap completes
// the step and hides the finger; while the guide may not end yet (until
// wave 3), the finger comes back PromptSeconds after each tap. In any world
// after the first it shows its end step without storing it.
#include "game/guide/BaseGuideManager.h"
#include "game/world/TouchGuideType.h"

class TouchGuideManager final : public BaseGuideManager<TouchGuideType> {
public:
    static constexpr const char* KEY = "q508_touch";
    static constexpr float PromptSeconds = 2.0f;

    explicit TouchGuideManager(IGuideChangeInfoInterface<TouchGuideType>* owner);
    void OnUpdate() override;

    // Seconds since the step was last completed by a tap; the battle sets it
    // to 0 on every tap that completes the step.
    float currentTime = 0.0f;

protected:
    FingerGuideMethod GuideMethodOf(TouchGuideType) const override { return FingerGuideMethod::GuidePress; }
};
