#pragma once
// One offer of the store: its picture, what it gives (the gold it pays at
// the gold rate of now, or the buff's duration), its price, and the buy
// button "btn_buy". Buying checks the currency first (the player is told when
// it falls short and nothing is paid), pays, then gives the gold with a coin
// burst or lengthens the buff.
//
// The texts are pure functions, so tests can call them with a table:
//   DurationText(3600) == "1h", DurationText(90000) == "1d", DurationText(30) == nothing
#include "game/battle/BuffType.h"
#include "game/config/StoreType.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/layout/ILayoutGroupInterface.h"

#include <optional>
#include <string>

class Image;
class StoreConfigInfo;
class Text;

class UIStore_Child : public BaseMonBehaviour, public ListView::ILayoutGroupInterface<const StoreConfigInfo*> {
public:
    Ref<Image> img_store;
    Ref<Text> lb_time;
    Ref<Text> lb_cost;
    Ref<Image> time; // the small icon beside lb_time: a clock or a coin
    Ref<Text> lb_name; // what the offer is ("Gold", "Attack", ...), by the key "StoreName_" + its type
    const StoreConfigInfo* configInfo = nullptr; // owned by the store table

    // "{0}d" with the whole days of a duration of at least a day, else "{0}h"
    // with the whole hours, else "{0}m" with the whole minutes; nothing for
    // less than a minute (the row keeps its text).
    static std::optional<std::string> DurationText(int seconds);
    // The gold a gold offer of `seconds` pays at `rate` gold per second.
    static double GoldOffer(double rate, int seconds) { return rate * seconds; }
    // The buff a buff offer lengthens; None for a gold offer.
    static BuffType BuffOf(StoreType type);

    void RefreshInfo(const StoreConfigInfo* data, int index) override;
    void OnClick(const std::string& name) override;
    // Buys this row's offer; false (and nothing paid) when the currency falls short.
    bool Buy();
};
