#pragma once
// Small shared operations: the day-change test of the daily counters, the
// "look at" rotation of heroes, monsters and arrows, and colour parsing.
// ComTool is a process-wide single instance, but all its operations are
// class-level and hold no state: call them as ComTool::HexToColor("#FF0000").
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string_view>

class ComTool : public Singleton<ComTool> {
public:
    // Whether a daily counter last reset at `lastResetDateTick` (local time in
    // 100-ns ticks since 0001-01-01; 0 = never) must be reset now: true when
    // that moment's calendar date is not today's. A tick count outside the
    // calendar (negative, past year 9999) is logged and treated as "reset".
    static bool IsNeedReset(int64_t lastResetDateTick);

    // The rotation that turns the node's local axis `selfDirection` towards
    // `targetPos`, with `upwards` as the up hint. Supported axes are forward,
    // back, up, down, left and right; any other axis is treated as forward.
    // Equal positions give the identity rotation.
    static Quaternion GetLookTarget(Vector3 selfPos, Vector3 targetPos, Vector3 selfDirection,
                                    Vector3 upwards);
    // The same with the world up (0, 1, 0) as the up hint.
    static Quaternion GetLookTarget(Vector3 selfPos, Vector3 targetPos, Vector3 selfDirection);

    // Degrees to radians with the single-precision factor 0.017453292.
    static float AngleToRadian(float angle);

    // Parses an HTML colour: "#RGB", "#RRGGBB", "#RRGGBBAA" (hex digits in
    // either case, alpha FF when not given) or one of the colour names red,
    // cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
    // silver, grey, black, orange, brown, maroon, green, olive, navy, teal, aqua,
    // magenta (any case). Anything else logs a warning and gives opaque white.
    static Color HexToColor(std::string_view hex);
};
