/*
 * Runs the one-step merge guide: worlds numbered below 2 check it each update, later ones jump to
 * the end step.
 */
#include "game/guide/ComplexGuideManager.h"

#include "game/world/WorldManager.h"

ComplexGuideManager::ComplexGuideManager(IGuideChangeInfoInterface<ComplexGuideType>* owner)
    : BaseGuideManager(ComplexGuideType::Complex, KEY, owner) {
    Bind();
}

FingerGuideMethod ComplexGuideManager::GuideMethodOf(ComplexGuideType guideType) const {
    return guideType == ComplexGuideType::Complex ? FingerGuideMethod::GuideMove : FingerGuideMethod::GuidePress;
}

IGuideInterface<ComplexGuideType>* ComplexGuideManager::InterfaceOf(ComplexGuideType guideType) const {
    // The end step gets no part to position the finger, even if one was registered for it.
    return guideType == ComplexGuideType::Complex ? BaseGuideManager::InterfaceOf(guideType) : nullptr;
}

void ComplexGuideManager::OnUpdate() {
    // Without this return, later worlds would call SetGuide again on every update.
    if (IsEndGuide()) return;
    if (WorldManager::Instance()->CurrentWorldID() < 2)
        CheckGuide();
    else
        SetGuide(GetEndGuide());
}
