#pragma once
// The offline earnings window; it has no behaviour of its own yet.
#include "game/ui/BaseUI.h"

#include <string>

class UIOffline2 : public BaseUI {
public:
    static std::string getPath() { return "UI/UIOffline2"; }
};
