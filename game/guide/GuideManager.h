#pragma once
// The main tutorial: make an arrow, hand it to the first hero, hand a merged
// arrow to a hero, then tap the first hero slot, the rampart upgrade and the
// arrow-production upgrade. It runs in the first world only; in any later
// world it shows its end step without storing it.
#include "game/guide/BaseGuideManager.h"
#include "game/world/GuideType.h"

class GuideManager final : public BaseGuideManager<GuideType> {
public:
    static constexpr const char* KEY = "q508";
    explicit GuideManager(IGuideChangeInfoInterface<GuideType>* owner);
    void OnUpdate() override;

protected:
    FingerGuideMethod GuideMethodOf(GuideType guideType) const override;
};
