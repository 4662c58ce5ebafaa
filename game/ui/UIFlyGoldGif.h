#pragma once
// The transparent window that carries the flying gift over the battle; open
// for the whole battle. It launches the gift when the manager announces one
// (FlyReward) and ends any gift when it closes.
#include "game/ui/BaseUI.h"

#include <string>

namespace FlyGold {

class FlyReward;

class UIFlyGoldGif : public BaseUI {
public:
    Ref<FlyReward> flyReward; // the gift (set on the template)

    static std::string getPath() { return "UI/UIFlyGoldGif"; }

    void Awake() override;
    void OnClose() override;

    // Whether the gift is in the air now.
    bool IsGiftFlying() const;

private:
    void OnFlyReward();
};

} // namespace FlyGold
