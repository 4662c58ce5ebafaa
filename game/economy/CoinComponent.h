#pragma once
// One coin (or diamond) of a coin burst: it flies in two legs, up to a random
// middle point and on to the counter, each leg eased in and out, then hands
// itself to its callback (which returns it to its pool). Pooled: nothing to
// reset when it is handed out or taken back (taking it back hides it, which
// stops its flight).
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/pool/IPool.h"

#include <functional>

class CoinComponent : public BaseMonBehaviour, public IPool {
public:
    using MoveEnd = std::function<void(Node*)>;

    float t1 = 0.6f; // seconds of the first leg
    float t2 = 0.2f; // seconds of the second leg

    // The two legs share `mTime`: 70 % and 30 %.
    void SetFlyParam(float mTime);
    // Picks the middle point (a random offset of -200..249 by 50..249 from
    // where the coin stands) and starts the flight to `endPos` (local).
    void InitAnimation(Vector3 endPos, MoveEnd callback);
    // The flight: from the current local position to `v_middle` in t1
    // seconds, then to `endPos` in t2 seconds, then `callback(node)`.
    void StartMove(Vector3 v_middle, Vector3 endPos, MoveEnd callback);

    void RecycleNode() override {}
    void ReuseNode() override {}

private:
    Routine Move(Vector3 middle, Vector3 endPos, MoveEnd callback);
};
