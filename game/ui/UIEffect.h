#pragma once
// The layer of screen effects over the battle; it has no behaviour of its own yet.
#include "game/ui/BaseUI.h"

#include <string>

class UIEffect : public BaseUI {
public:
    static std::string getPath() { return "UI/UIEffect"; }
};
