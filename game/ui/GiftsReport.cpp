/*
 * Builds two JSON snapshots from the text and state the windows hold at the moment of the call,
 * without creating, showing or changing a window. Both start from UI::Current and look windows up
 * with logging switched off, so one that was never created comes out as null and leaves no error
 * in the log.
 */
#include "game/ui/GiftsReport.h"

#include "engine/ui/Text.h"
#include "game/core/EnumNames.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/ui/FlyReward.h"
#include "game/ui/UI.h"
#include "game/ui/UIFlyGoldGif.h"
#include "game/ui/UIFlyReward.h"
#include "game/ui/UIOffline2.h"
#include "game/ui/WaitMainFlyComponent.h"

namespace {
// A missing label becomes JSON null, which keeps it apart from a label whose text is empty.
nlohmann::ordered_json TextOf(const Text* t) {
    return t ? nlohmann::ordered_json(t->text) : nlohmann::ordered_json();
}
} // namespace

nlohmann::ordered_json GiftsReport::Gifts() {
    using namespace FlyGold;
    nlohmann::ordered_json j;
    UI* ui = UI::Current();
    UIFlyGoldGif* gif = ui ? ui->GetForm<UIFlyGoldGif>(false) : nullptr;
    j["flying"] = gif && gif->IsGiftFlying() ? nlohmann::ordered_json(EnumName(gif->flyReward->currentType))
                                             : nlohmann::ordered_json();
    // Default-constructed JSON is null, so the offer stays null unless the window is in the shown
    // list.
    nlohmann::ordered_json offer;
    if (ui && ui->IsShown<UIFlyReward>()) {
        UIFlyReward* w = ui->GetForm<UIFlyReward>(false);
        offer["kind"] = EnumName(w->currentType);
        const Text* money = nullptr;
        // The reward is read from the panel that is active; if several were, the last one with an
        // lb_money node would decide.
        for (const Ref<Node>* panel : {&w->Coin, &w->AutoCollect, &w->Boost, &w->Speed})
            if (*panel && (*panel)->activeSelf())
                if (Node* lb = (*panel)->Find("lb_money")) money = lb->GetComponent<Text>();
        offer["reward"] = TextOf(money);
    }
    j["offer"] = offer;
    nlohmann::ordered_json waiting = nlohmann::ordered_json::array();
    for (WaitMainFlyComponent* list : FindObjectsOfType<WaitMainFlyComponent>(false))
        for (const auto& entry : list->flyNodeList)
            if (entry)
                waiting.push_back({{"kind", TextOf(entry->lb_name.get())}, {"left", TextOf(entry->lb_leftTime.get())}});
    j["waiting"] = waiting;
    return j;
}

nlohmann::ordered_json GiftsReport::Offline() {
    UI* ui = UI::Current();
    if (!ui || !ui->IsShown<Offline::UIOffline2>()) return nullptr;
    Offline::UIOffline2* w = ui->GetForm<Offline::UIOffline2>(false);
    nlohmann::ordered_json j;
    j["offer"] = TextOf(w->lb_money.get());
    j["away"] = TextOf(w->lb_time.get());
    return j;
}
