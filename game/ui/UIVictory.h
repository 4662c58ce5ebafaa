#pragma once
// The world-cleared window: any of its buttons closes it and reloads the
// battle for the next world.
#include "game/ui/BaseUI.h"

#include <string>

class UIVictory : public BaseUI {
public:
    static std::string getPath() { return "UI/UIVictory"; }
    void OnClick(const std::string& name) override;
};
