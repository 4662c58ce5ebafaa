#pragma once
// The rampart's two upgrade rows as a window of their own; nothing opens it.
#include "game/ui/BaseUI.h"

#include <string>

class UIRampartInfo : public BaseUI {
public:
    static std::string getPath() { return "UI/UIRampartInfo"; }
};
