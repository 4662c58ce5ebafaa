#pragma once
// The first offline earnings window; nothing opens it.
#include "game/ui/BaseUI.h"

#include <string>

class UIOffline : public BaseUI {
public:
    static std::string getPath() { return "UI/UIOffline1"; }
};
