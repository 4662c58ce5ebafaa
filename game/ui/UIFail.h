#pragma once
// The defeat window, shown with the wave at which the rampart fell. "ok"
// restarts the world from its first wave; "shipin" (a rewarded advert)
// replays the wave that was lost with a full rampart.
#include "game/ui/BaseUI.h"

#include <string>

class UIFail : public BaseUI {
public:
    int currentWave = 0;

    static std::string getPath() { return "UI/UIFail"; }
    // The world's first wave again with a full rampart, as "ok" does.
    static void RestartWithoutAdvert();
    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;
};
