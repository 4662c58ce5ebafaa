#pragma once
// The store. Until it opens for business it says that it is coming and closes on any tap.
#include "game/ui/BaseUI.h"

#include <string>

class UIStore : public BaseUI {
public:
    void OnClick(const std::string&) override { CloseForm(); }
    static std::string getPath() { return "UI/UIStore"; }
};
