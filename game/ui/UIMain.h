#pragma once
// A window with no behaviour of its own; nothing opens it.
#include "game/ui/BaseUI.h"

#include <string>

class UIMain : public BaseUI {
public:
    static std::string getPath() { return "UI/UIMain"; }
};
