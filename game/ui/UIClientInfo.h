#pragma once
// The upgrade panel: three tabs (heroes, rampart, arrows), each a page with
// its upgrade rows. Opened by the HUD with "hero", "rampart" or "arrow",
// which selects the tab; any other argument keeps the tab that is on.
#include "game/ui/BaseUI.h"

#include <string>
#include <vector>

class LevelWithCostComponent;
class Toggle;

namespace ListView {
class LayoutComponent;
}

class UIClientInfo : public BaseUI {
public:
    std::vector<Ref<Toggle>> toggleList; // found when created: heroes, rampart, arrows
    Ref<Node> hero;
    Ref<Node> wall;
    Ref<Node> arrow;
    Ref<LevelWithCostComponent> bloodLevelInfo;
    Ref<LevelWithCostComponent> bloodBloodRecoveryInfo;
    Ref<LevelWithCostComponent> generateArrowInfo;
    // The hero page's list: one UIClientHero_Child row per unlocked hero, in id order.
    Ref<ListView::LayoutComponent> heroLayoutComponent;

    static std::string getPath() { return "UI/UIClientInfo"; }
    void Awake() override;
    void OnShow(const FormArgs& args) override;
    void OnToggle(const std::string& btnName, bool isToggle);

private:
    void RefreshHero();
    void RefreshWall();
    void RefreshArrow();
    bool IsOn(size_t index) const;
};
