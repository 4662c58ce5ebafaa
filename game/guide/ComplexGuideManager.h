#pragma once
// The merge tutorial: drag one arrow onto another of the same level, once.
// The board answers its only step; it runs in the first world only and in
// any later world shows its end step without storing it.
#include "game/guide/BaseGuideManager.h"
#include "game/world/ComplexGuideType.h"

class ComplexGuideManager final : public BaseGuideManager<ComplexGuideType> {
public:
    static constexpr const char* KEY = "q508_complex";
    explicit ComplexGuideManager(IGuideChangeInfoInterface<ComplexGuideType>* owner);
    void OnUpdate() override;

protected:
    FingerGuideMethod GuideMethodOf(ComplexGuideType guideType) const override;
    IGuideInterface<ComplexGuideType>* InterfaceOf(ComplexGuideType guideType) const override;
};
