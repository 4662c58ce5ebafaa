/*
 * Runs the usual guide check, but first reopens a tapped step whose successor is still barred.
 */
#include "game/guide/TouchGuideManager.h"

#include "engine/core/Time.h"
#include "game/world/WorldManager.h"

TouchGuideManager::TouchGuideManager(IGuideChangeInfoInterface<TouchGuideType>* owner)
    : BaseGuideManager(TouchGuideType::TouchPlayMonster, KEY, owner) {
    Bind();
}

void TouchGuideManager::OnUpdate() {
    if (IsEndGuide()) return;
    if (WorldManager::Instance()->CurrentWorldID() > 1) {
        SetGuide(GetEndGuide());
        return;
    }
    if (IsCurrentComplete() && infoInterface && !infoInterface->IsCanEnterNextGuideType(GetNextGuide())) {
        currentTime += Time::deltaTime;
        // With the flag cleared, CheckGuide below takes its polled-condition branch in this same
        // frame.
        if (currentTime > PromptSeconds) CurrentGuideData()->SetComplete(false);
    }
    CheckGuide();
}
