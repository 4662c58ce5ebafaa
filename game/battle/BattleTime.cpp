/*
 * Derives the battle's clock from whether the UI shows a backdrop, and freezes animators to match.
 */
#include "game/battle/BattleTime.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/ui/UI.h"

bool BattleTime::IsHeld() {
    UI* ui = UI::Current();
    return ui && ui->IsBackdropShown();
}

float BattleTime::DeltaTime() { return IsHeld() ? 0.0f : Time::deltaTime; }

bool BattleTime::Hold(Animator* animator, float& savedSpeed) {
    if (IsHeld()) {
        // Saves only once: on the second held frame the speed is already 0 and would overwrite the
        // real one.
        if (animator && savedSpeed < 0.0f) {
            savedSpeed = animator->speed;
            animator->speed = 0.0f;
        }
        return true;
    }
    if (savedSpeed >= 0.0f) {
        if (animator) animator->speed = savedSpeed;
        savedSpeed = -1.0f;
    }
    return false;
}
