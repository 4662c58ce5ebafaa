#pragma once
// Shows the two currencies: every frame the gold labels show the whole gold
// in the large-number text form and the diamond labels the diamonds. Every
// label is optional; a text is rebuilt only when its amount changed.
#include "game/core/BaseMonBehaviour.h"

#include <cmath>

class Text;

namespace PlayerInfo {

class CurrencyComponent : public BaseMonBehaviour {
public:
    Ref<Text> lb_gold;
    Ref<Text> tmp_gold;
    Ref<Text> lb_diamond;
    Ref<Text> tmp_diamond;

    void Update() override;
    void ShowGold();
    void ShowDiamond();

private:
    double shownGold = NAN;
    bool goldShown = false;
    int shownDiamond = 0;
    bool diamondShown = false;
};

} // namespace PlayerInfo
