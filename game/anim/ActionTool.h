#pragma once
// Ready-made timed routines for small animations; the caller runs them on
// one of its own components (component->StartRoutine(ActionTool::...)).
// They advance in game time, one step per frame, starting in the frame they
// are started in; stopping one leaves the node where the last frame put it.
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

#include <functional>

class ICurve;

class ActionTool {
public:
    // A scale pulse: from (1, 1, 1) to scaleValue in allTime / 2, linearly,
    // and back; the last scale set is exactly (1, 1, 1).
    static Routine ShowScaleOnesAction(Node* moveNode, float allTime, float scaleValue);
    // A shake around the node's world position: every frame the position is
    // P + (a, a, a) with a = amplitude * sin(t * frequency); ends on the frame
    // t exceeds allTime, without putting the node back at P.
    static Routine ShowVibrateAction(Node* moveNode, float allTime, float amplitude, float frequency);
    // A move of the world position to endPos along `curve` in endTime
    // seconds; actionEnd(moveNode) is called one frame after the last
    // position was set. An endTime of 0 or less moves at once.
    static Routine ShowMoveAction(Node* moveNode, float endTime, Vector3 endPos, const ICurve& curve,
                                  std::function<void(Node*)> actionEnd);
};
