#pragma once
// A simple player who looks at the game and decides: it makes arrows,
// merges equal ones, hands the best to the heroes, upgrades every half
// minute, closes the popups and, after a lost wave, takes the free retry
// (or, while the free retry cools down, starts the world again); a flying
// gift's offer it takes when free, else keeps for later.
//
// It reads the report line (GameBoot::Report, as JSON) and answers with the
// lines of a script (ScriptRunner's commands) that always let time pass.
// The end-to-end playthrough drives the game through a pipe with it; the
// balance simulator drives the game in-process with it.
//
// How diligent it is can be set: how often it looks at the screen when it
// has nothing to do, and how many taps a minute it makes at most (a drag
// counts as one tap).
#include <nlohmann/json_fwd.hpp>

#include <string>

class AutoPlayer {
public:
    struct Diligence {
        double lookEverySeconds = 1.0; // the pause when there is nothing to do
        double tapsPerMinute = 0.0;    // 0: as fast as the moves' own waits allow
    };

    AutoPlayer() = default;
    explicit AutoPlayer(const Diligence& diligence) : diligence_(diligence) {}

    // The next move for what `seen` (a report) shows.
    std::string NextMove(const nlohmann::json& seen);
    // A field of a report, or null when the report lacks it (a report taken
    // before the battle has none of the battle's fields).
    static const nlohmann::json& Field(const nlohmann::json& report, const char* key);

    int defeats() const { return defeats_; }
    const Diligence& diligence() const { return diligence_; }

    // True when the report shows a window of that name among those shown.
    static bool Shows(const nlohmann::json& report, const char* window);

private:
    std::string Decide(const nlohmann::json& seen);
    static int TapsIn(const std::string& move);

    Diligence diligence_;
    double nextUpgradeAt_ = 0;
    int defeats_ = 0;
    // Taps the player may still make now (refills at tapsPerMinute).
    double tapBudget_ = 0;
    double lastSeenAt_ = -1;
    bool answered_ = false; // the last move answered a window with a free reward
};
