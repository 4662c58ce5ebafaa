#include "game/sim/AutoPlayer.h"

#include "game/world/WorldManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

namespace {
std::string Drag(const std::string& from, const std::string& to) {
    return "drag-node " + from + " " + to + " 0.3\nwait 0.3";
}

std::string Seat(size_t i) {
    return "hecheng/" + std::to_string(i);
}

std::string Wait(double seconds) {
    std::ostringstream s;
    s << "wait " << seconds;
    return s.str();
}

int Int(const nlohmann::json& j, int fallback = 0) {
    return j.is_number() ? j.get<int>() : fallback;
}

double Number(const nlohmann::json& j, double fallback = 0) {
    return j.is_number() ? j.get<double>() : fallback;
}
} // namespace

bool AutoPlayer::Shows(const nlohmann::json& report, const char* window) {
    const auto it = report.find("shownWindows");
    if (it == report.end() || !it->is_array()) return false;
    return std::find(it->begin(), it->end(), window) != it->end();
}

int AutoPlayer::TapsIn(const std::string& move) {
    int taps = 0;
    std::string_view rest(move);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (line.starts_with("click") || line.starts_with("drag") || line.starts_with("tap")) ++taps;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return taps;
}

const nlohmann::json& AutoPlayer::Field(const nlohmann::json& report, const char* key) {
    static const nlohmann::json missing;
    if (!report.is_object()) return missing;
    auto it = report.find(key);
    return it == report.end() ? missing : *it;
}

std::string AutoPlayer::NextMove(const nlohmann::json& seen) {
    const double now = Number(Field(seen, "gameTime"));
    const double rate = diligence_.tapsPerMinute / 60.0;
    if (rate > 0) {
        // A minute's taps at most are saved up while the player waits (and
        // always enough for the longest move, the upgrade round).
        if (lastSeenAt_ >= 0)
            tapBudget_ = std::min(tapBudget_ + (now - lastSeenAt_) * rate, std::max(12.0, diligence_.tapsPerMinute));
        else
            tapBudget_ = 1.0;
        lastSeenAt_ = now;
    }
    // Before the battle screen is up there is nothing to play.
    if (!Field(seen, "wave").is_number() || !Shows(seen, "UIPlay")) return Wait(diligence_.lookEverySeconds);
    const double upgradeAt = nextUpgradeAt_;
    const int defeats = defeats_;
    const bool answered = answered_;
    std::string move = Decide(seen);
    if (rate <= 0) return move;
    const int taps = TapsIn(move);
    if (taps > tapBudget_) {
        // Not yet: the player takes the move up again once it has the taps for it.
        nextUpgradeAt_ = upgradeAt, defeats_ = defeats, answered_ = answered;
        return Wait(std::max(0.1, (taps - tapBudget_) / rate));
    }
    tapBudget_ -= taps;
    return move;
}

std::string AutoPlayer::Decide(const nlohmann::json& seen) {
    // A window with a free reward is answered with the reward first; when
    // that is cooling down (the window is still there after it), with the
    // other way out: for a lost wave, the restart from the world's first wave;
    // for a gift caught by a stray tap, the close that keeps it for later.
    const bool answeredLast = answered_;
    answered_ = false;
    if (Shows(seen, "UIFail")) {
        answered_ = true;
        if (answeredLast) return "click ok\nwait 0.5";
        ++defeats_;
        return "click shipin\nwait 0.5";
    }
    if (Shows(seen, "UIFlyReward")) {
        answered_ = true;
        return answeredLast ? "click btnClose\nwait 0.5" : "click btnAD\nwait 0.5";
    }
    if (Shows(seen, "UILock")) return "click btnOK\nwait 0.5";
    if (Shows(seen, "UIVictory")) return "click btn_next\nwait 0.5";
    // An upgrade round cut short (a defeat in the middle of it) leaves its
    // windows open: they close before anything else.
    for (const char* window : {"UIHeroInfo", "UIRampartInfo", "UIClientInfo"})
        if (Shows(seen, window)) return "click-if btn_close\nwait 0.5";

    const nlohmann::json& seats = Field(seen, "seats");
    const nlohmann::json& heroes = Field(seen, "heroes");
    if (!seats.is_array() || !heroes.is_array()) return Wait(diligence_.lookEverySeconds);
    // Two equal arrows merge.
    for (size_t i = 0; i < seats.size(); ++i)
        for (size_t j = i + 1; j < seats.size(); ++j)
            if (Int(seats[i]) > 0 && seats[i] == seats[j] && Int(seats[i]) < 20) return Drag(Seat(j), Seat(i));
    // The best arrow goes to a hero that carries a lower one (or merges into an equal one).
    size_t best = 0;
    for (size_t i = 1; i < seats.size(); ++i)
        if (Int(seats[i]) > Int(seats[best])) best = i;
    for (const auto& hero : heroes) {
        if (!Field(hero, "unlock").is_boolean() || !Field(hero, "unlock").get<bool>() || seats.empty() || Int(seats[best]) == 0)
            continue;
        const int slot = Int(Field(hero, "id")) - 1;
        if (Int(seats[best]) >= Int(Field(hero, "arrow"))) return Drag(Seat(best), "HeroContent/" + std::to_string(slot));
    }
    // Upgrades every half minute: the next level of the arrows made once it
    // costs no more than sixteen waves' pay (the player saves for it, below),
    // else the weakest hero and the rampart (an upgrade button that is not
    // shown, at the top level or in a window cut short, is let be).
    const double now = Number(Field(seen, "gameTime")), gold = Number(Field(seen, "gold"));
    const nlohmann::json& arrowCost = Field(seen, "arrowLevelCost");
    const bool saveForArrows =
        arrowCost.is_number() &&
        arrowCost.get<double>() <= 16.0 * WorldManager::WaveRewardGold(Int(Field(seen, "wave"), 1));
    if (now >= nextUpgradeAt_ && gold >= 60.0) {
        nextUpgradeAt_ = now + 30.0;
        if (saveForArrows) {
            if (gold < arrowCost.get<double>()) {
                nextUpgradeAt_ = now + 5.0; // it looks again soon
                return Wait(diligence_.lookEverySeconds);
            }
            return "click btn_Arrow\nwait 0.5\nclick-if generateArrowInfo/btn_upgrade\nwait 0.3\nclick-if "
                   "btn_close\nwait 0.5";
        }
        int weakest = 1, weakestLevel = 1 << 30;
        for (const auto& hero : heroes)
            if (Field(hero, "unlock").is_boolean() && Field(hero, "unlock").get<bool>() && Int(Field(hero, "level")) < weakestLevel)
                weakest = Int(Field(hero, "id"), 1), weakestLevel = Int(Field(hero, "level"));
        std::ostringstream up;
        up << "click btn_Hero\nwait 0.5\nclick hero" << weakest - 1 << "\nwait 0.5\n";
        for (int i = 0; i < 3; ++i)
            up << "click-if LevelWithCostComponent/btn_upgrade\nwait 0.2\n";
        up << "click-if btn_close\nwait 0.5\nclick-if btn_close\nwait 0.5\n";
        up << "click btn_Rampart\nwait 0.5\nclick-if bloodLevelInfo/btn_upgrade\nwait 0.3\nclick-if "
              "btn_close\nwait 0.5";
        return up.str();
    }
    // Otherwise make an arrow when a seat is free, and watch. While it saves
    // for the level of the arrows made, the player takes only the free ones.
    const bool seatFree = std::find(seats.begin(), seats.end(), 0) != seats.end();
    const bool spendGold = !saveForArrows;
    const std::string watch = Wait(diligence_.lookEverySeconds);
    return seatFree && (Int(Field(seen, "freeStock")) > 0 || spendGold) ? "click btn_Create\n" + watch : watch;
}
