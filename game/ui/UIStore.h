#pragma once
// The store: gold for seconds of production and timed buffs, both paid in
// diamonds. Each opening fills its two lists (gold offers, buff offers) from
// the store table, one UIStore_Child row per offer, through their layouts.
#include "game/ui/BaseUI.h"

#include <string>

namespace ListView {
class LayoutComponent;
}

class UIStore : public BaseUI {
public:
    Ref<ListView::LayoutComponent> goldLayout;
    Ref<ListView::LayoutComponent> buffLayout;

    static std::string getPath() { return "UI/UIStore"; }
    void OnShow(const FormArgs& args) override;
};
