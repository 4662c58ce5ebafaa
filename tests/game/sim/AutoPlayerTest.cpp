// The built-in player answers the windows that hold the battle: a free
// reward first, and when the window is still there after it (the free
// reward cools down), the other way out, so a long simulation never stands
// still behind a popup.
#include "game/sim/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {
nlohmann::json Seen(const char* window, double gameTime) {
    nlohmann::json seen = {{"gameTime", gameTime}, {"wave", 12}, {"gold", 0.0}, {"freeStock", 0},
                           {"seats", nlohmann::json::array()}, {"heroes", nlohmann::json::array()}};
    seen["shownWindows"] = {"UIPlay"};
    if (window) seen["shownWindows"].push_back(window);
    return seen;
}

std::string FirstLine(const std::string& move) {
    return move.substr(0, move.find('\n'));
}
} // namespace

TEST(AutoPlayerTest, TakesTheFreeRewardThenTheOtherWayOut) {
    struct Case {
        const char* window;
        const char* first;
        const char* again;
        int defeats; // counted after both moves
    };
    for (auto [window, first, again, defeats] : {Case{"UIFail", "click shipin", "click ok", 1},
                                                 Case{"UIFlyReward", "click btnAD", "click btnClose", 0}}) {
        AutoPlayer player;
        EXPECT_EQ(FirstLine(player.NextMove(Seen(window, 10))), first) << window;
        EXPECT_EQ(FirstLine(player.NextMove(Seen(window, 11))), again) << window << ": still shown after the reward";
        EXPECT_EQ(player.defeats(), defeats) << window;
        // Once the window has gone, the next time it shows starts with the reward again.
        player.NextMove(Seen(nullptr, 12));
        EXPECT_EQ(FirstLine(player.NextMove(Seen(window, 13))), first) << window;
        EXPECT_EQ(player.defeats(), defeats * 2) << window;
    }
}

TEST(AutoPlayerTest, AWaitForTapsKeepsTheWindowUnanswered) {
    // A slow player that has no tap to spare waits, and answers with the
    // reward once it has one: the wait is not taken for a refused reward.
    AutoPlayer::Diligence slow;
    slow.tapsPerMinute = 1;
    AutoPlayer player(slow);
    EXPECT_EQ(FirstLine(player.NextMove(Seen("UIFail", 0))), "click shipin") << "the first tap is there";
    player.NextMove(Seen(nullptr, 1));
    EXPECT_EQ(FirstLine(player.NextMove(Seen("UIFail", 2))).rfind("wait", 0), 0u) << "no tap left yet";
    EXPECT_EQ(FirstLine(player.NextMove(Seen("UIFail", 70))), "click shipin");
    EXPECT_EQ(player.defeats(), 2);
}
