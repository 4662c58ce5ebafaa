#pragma once
// The offline earnings window, shown with the seconds the player was away
// (a 64-bit integer). It offers floor(rate x min(seconds, 300)) gold at the
// rate of the moment it opens (OffLineManager::OfflineGold) and closes at
// once when that is 0. "btnAD" (a rewarded request) pays the offer, sends a
// coin burst from `startNode` to the gold counter and closes; the close
// button closes without paying, and the offer is lost.
#include "game/ui/BaseUI.h"

#include <string>

class Text;

namespace Offline {

class UIOffline2 : public BaseUI {
public:
    double money = 0;   // the offered gold
    Ref<Text> lb_money; // the offer in the large-number form
    Ref<Text> lb_time;  // how long the player was away (optional)
    Ref<Node> startNode; // where the coin burst starts

    static std::string getPath() { return "UI/UIOffline2"; }

    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;
    void GetADOfflineReward();
    void ShowGoldAction();

    // "1h 05m", "4m 30s", "59s": the time away as the window says it.
    static std::string AwayText(int64_t seconds);
};

} // namespace Offline
