#pragma once
// The flying gift's button on the battle screen; it has no behaviour of its own yet.
#include "game/ui/BaseUI.h"

#include <string>

class UIFlyGoldGif : public BaseUI {
public:
    static std::string getPath() { return "UI/UIFlyGoldGif"; }
};
