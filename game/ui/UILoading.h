#pragma once
// The loading screen, shown by the start-up while loading and closed when
// the battle starts.
#include "game/ui/BaseUI.h"

#include <string>

class UILoading : public BaseUI {
public:
    static std::string getPath() { return "UI/UILoading"; }
};
