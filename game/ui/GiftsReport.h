#pragma once
// What the player sees of the flying gifts and the offline earnings, for the
// one-line report of headless runs (scripts and end-to-end tests read it).
#include <nlohmann/json.hpp>

class GiftsReport {
public:
    // {"flying": kind or null, "offer": {"kind", "reward"} or null,
    //  "waiting": [{"kind", "left"}, ...]} — "reward" and "left" as shown.
    static nlohmann::ordered_json Gifts();
    // {"offer": the offered gold as shown, "away": the time away as shown},
    // or null while the offline window is not open.
    static nlohmann::ordered_json Offline();
};
