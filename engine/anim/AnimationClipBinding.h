#pragma once
// A clip bound to the node it animates: each curve's target resolved once,
// so sampling a pose is a walk over plain arrays (no lookups, no
// allocation). Bind again (Animator::Rebind) after the hierarchy changes.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <string_view>
#include <vector>

class Node;
class Transform;

class AnimationClipBinding {
public:
    // Resolves `clip`'s curves below `root`. A curve whose target does not
    // exist is skipped with a warning naming `owner`, the clip and the path.
    void Bind(Node* root, const AnimationClipRef& clip, std::string_view owner);
    void Clear();

    // Writes the pose at `time` (seconds into the clip, clamped to its keys).
    // Does nothing once the clip is gone.
    void Sample(float time) const;

    AnimationClip* clip() const { return clip_.get(); }

private:
    struct Channel {
        const AnimationClipCurve* curve = nullptr;
        AnimatedProperty property = AnimatedProperty::None;
        mutable size_t segment = 1; // where this node's sampling last was on the curve
    };
    struct Target {
        Ref<Transform> transform;
        Vector3 bindEuler; // rotation channels the clip leaves alone keep these
        Quaternion bindRotation;
        size_t first = 0, count = 0; // its channels
        bool euler = false, quaternion = false;
        // The last Euler angles sampled and their rotation: held poses and
        // keys that leave the angles alone skip the trigonometry.
        mutable bool sampledEuler = false;
        mutable Vector3 lastEuler;
        mutable Quaternion lastRotation;
    };
    AnimationClipRef clip_;
    std::vector<Channel> channels_;
    std::vector<Target> targets_;
};
