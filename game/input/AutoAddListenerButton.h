#pragma once
// On a button of a window template: its clicks play the button haptic when
// isNeedVibration is set.
#include "game/core/BaseMonBehaviour.h"

class AutoAddListenerButton : public BaseMonBehaviour {
public:
    bool isNeedVibration = false;
    Ref<Button> btn;

    void Awake() override;
    void OnDestroy() override;
};
