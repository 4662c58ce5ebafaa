/*
 * Chooses tap or drag for each step and jumps to the end step outside the first world.
 */
#include "game/guide/GuideManager.h"

#include "game/world/WorldManager.h"

GuideManager::GuideManager(IGuideChangeInfoInterface<GuideType>* owner)
    : BaseGuideManager(GuideType::AddArrow, KEY, owner) {
    // Virtual calls from a base constructor would not reach this class's overrides, so binding
    // waits until here.
    Bind();
}

FingerGuideMethod GuideManager::GuideMethodOf(GuideType guideType) const {
    return guideType == GuideType::AddHeroArrow || guideType == GuideType::ReplaceArrow
               ? FingerGuideMethod::GuideMove
               : FingerGuideMethod::GuidePress;
}

void GuideManager::OnUpdate() {
    if (IsEndGuide()) return;
    if (WorldManager::Instance()->CurrentWorldID() < 2)
        CheckGuide();
    else
        SetGuide(GetEndGuide());
}
