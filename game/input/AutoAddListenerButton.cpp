/*
 * Looks up the button once in Awake and keeps it for the cleanup in OnDestroy.
 */
#include "game/input/AutoAddListenerButton.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Button.h"
#include "game/core/SystemManager.h"

REGISTER_COMPONENT(AutoAddListenerButton, isNeedVibration);

void AutoAddListenerButton::Awake() {
    BaseMonBehaviour::Awake();
    btn = GetComponent<Button>();
    if (!btn) {
        ErrLog("没有按钮节点");
        return;
    }
    // The flag is read only here, so changing it after Awake neither adds nor removes the haptic.
    if (isNeedVibration) btn->onClick.AddListener([] { SystemManager::Instance()->PlayButtonVibrate(); });
}

void AutoAddListenerButton::OnDestroy() {
    // All listeners of the button go, not only this component's.
    if (btn) btn->onClick.RemoveAllListeners();
}
