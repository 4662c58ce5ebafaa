#pragma once
// The flying gift, on the gift window's template. Positions are local to the
// gift window's rectangle (its centre is the origin) and all shifted by
// `offsetPos`:
//
//   enter:   from spawnPos (475, 0) to the first hover target (200, 30), 2 s
//   hover:   a smooth path (Catmull-Rom through 5 points) to the next target,
//            on alternate sides of the screen (x mirrored), 4 s, then 3 s of
//            rest; targets (200, 300), (0, 0), (200, -300), never the same twice
//   leave:   30 s after entering, a 2 s path back out on the side it is on
//
// A tap opens the offer (UIFlyReward) of the kind it carries and hides the
// gift; the count to the next gift waits until the offer closes. Flying away
// ends the gift and starts the count.
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/economy/FlyRewardType.h"

#include <string>
#include <vector>

class RectTransform;

namespace FlyGold {

class FlyReward : public BaseMonBehaviour {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    // Depth of every position. The gift window is a screen overlay, where
    // depth changes nothing on screen but a point 100 or more behind the
    // screen plane is behind the pointer's ray: the gift could not be
    // tapped. So the gift stays in the screen plane.
    static constexpr float PosZ = 0.0f;
    static constexpr float CollectTime = 300.0f;
    static constexpr float ENTER_TIME = 2.0f;
    static constexpr float RECYCLE_TIME = 2.0f;
    static constexpr int PATH_POINTS = 5;

    Ref<Node> nd_Gift; // the gift box (buff kinds)
    Ref<Node> nd_Gold; // the gold bag (Coin and Test)
    Vector3 spawnPos;
    Vector3 repePos;
    Vector3 offsetPos{0.0f, -10.0f, 0.0f}; // the template's shift of all positions
    std::vector<Vector3> posList;
    bool isRecycle = false;
    TweenHandle moveTW;
    TweenHandle repeTW;
    RoutineHandle coDelay;
    int dir = 1;
    float startTime = 0.0f;
    Ref<RectTransform> rectTransform;
    FlyRewardType currentType = FlyRewardType::None;

    void Awake() override;
    void Update() override;
    void OnClick(const std::string& name) override;

    // Takes the manager's kind, shows its look and enters.
    void StartFly();
    // Ends a gift in the air at once, without an offer (its window closed).
    void Abort();
    // Whether a gift is on its way (entering, hovering or leaving).
    bool IsFlying() const { return currentType != FlyRewardType::None; }

    // The 5 points of a path move: see the header of the file.
    std::vector<Vector3> GetMovePath(Vector3 StartVec, Vector3 EndVec, int number);
    static float GetRamdomLength(int i);

private:
    void InitPositions();
    void Reset();
    void RepeMove();
    void RecycleMove();
    void RandomPos();
    Routine CoRepeMove();
    void StopAnim();
    void Hide();

    bool positionsReady = false;
};

} // namespace FlyGold
