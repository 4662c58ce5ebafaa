#pragma once
// The tutorial's pointer window; it has no behaviour of its own yet.
#include "game/ui/BaseUI.h"

#include <string>

class UIGuide : public BaseUI {
public:
    static std::string getPath() { return "UI/UIGuide"; }
};
