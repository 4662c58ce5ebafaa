#pragma once
// The lucky spin. Until the wheel turns it says that it is coming and closes on any tap.
#include "game/ui/BaseUI.h"

#include <string>

class UISpin : public BaseUI {
public:
    void OnClick(const std::string&) override { CloseForm(); }
    static std::string getPath() { return "UI/UISpin"; }
};
