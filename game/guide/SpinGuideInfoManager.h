#pragma once
// The spin tutorial: the first spin of the wheel is free and pointed at.
// The spin window answers its step; the free spin completes it.
#include "game/economy/SpinGuideType.h"
#include "game/guide/BaseGuideManager.h"

class SpinGuideInfoManager final : public BaseGuideManager<SpinGuideType> {
public:
    static constexpr const char* KEY = "spinGuide";
    explicit SpinGuideInfoManager(IGuideChangeInfoInterface<SpinGuideType>* owner);

protected:
    FingerGuideMethod GuideMethodOf(SpinGuideType) const override { return FingerGuideMethod::GuidePress; }
};
