#pragma once
// The rampart's two upgrade rows as a window of their own (maximum health
// and health recovery); nothing in the game opens it. Each showing binds the
// rows to the base's levels again.
#include "game/ui/BaseUI.h"

#include <string>

class LevelWithCostComponent;

class UIRampartInfo : public BaseUI {
public:
    Ref<LevelWithCostComponent> bloodLevelInfo;
    Ref<LevelWithCostComponent> bloodBloodRecoveryInfo;

    static std::string getPath() { return "UI/UIRampartInfo"; }
    void Awake() override;
    void OnShow(const FormArgs& args) override;
};
