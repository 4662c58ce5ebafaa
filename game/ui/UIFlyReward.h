#pragma once
// The offer of a flying gift: one panel per kind (only the shown kind's is
// active), its "lb_money" text saying what the advert button gives (gold in
// the large-number form, or a buff's seconds as "300s"), the advert button
// "btnAD" and the decline button "btnClose".
//
// It is shown with [kind] by the gift, or with [the waiting offer] by an
// entry of the waiting list. Taking the reward pays the gold (with a coin
// burst to the counter) or lengthens the buff, and ends the waiting offers of
// that kind. Declining an offer from the gift puts it on the waiting list
// unless one of its kind already waits. Closing an offer of the gift lets
// the count to the next gift start.
#include "game/economy/FlyRewardType.h"
#include "game/ui/BaseUI.h"

#include <memory>
#include <string>

class Camera;
class Text;

namespace FlyGold {

class WaitMainFlyInfo;

class UIFlyReward : public BaseUI {
public:
    // One panel per kind, each optional, each with a child text "lb_money".
    Ref<Node> Speed, Coin, Boost, AutoCollect, AddItem, AddCapacity;
    Ref<Camera> cell; // not used by the offered kinds
    FlyRewardType currentType = FlyRewardType::None;
    bool addWaitMain = true;
    double gold = 0; // what a Coin offer pays
    std::shared_ptr<WaitMainFlyInfo> waitInfo; // the waiting offer reopened, if any

    static std::string getPath() { return "UI/UIFlyReward"; }

    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;
    void OnClose() override;

    // The text of "lb_money" for a kind: gold or a buff's seconds.
    static std::string RewardText(FlyRewardType type, double gold, float buffSeconds);

private:
    Node* NodeOf(FlyRewardType type) const;
    void GetReward();
    void ShowGoldAction();
};

} // namespace FlyGold
