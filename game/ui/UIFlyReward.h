#pragma once
// The window of a flying reward pick-up; it has no behaviour of its own yet.
#include "game/ui/BaseUI.h"

#include <string>

class UIFlyReward : public BaseUI {
public:
    static std::string getPath() { return "UI/UIFlyReward"; }
};
