/*
 * Turns a clip's curves into runs of channels and plays them onto transforms. Bind gives each
 * target one unbroken run in channels_, marked by first and count, and records the rotation the
 * target has at that moment. Sample evaluates each run into local copies, then writes position,
 * scale, rotation and finally the active switch. Channels hold plain pointers into the clip's
 * curve list, so that list must not be resized or reordered between a Bind and the Samples that
 * follow it.
 */
#include "engine/anim/AnimationClipBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

void AnimationClipBinding::Clear() {
    clip_ = nullptr;
    channels_.clear();
    targets_.clear();
}

void AnimationClipBinding::Bind(Node* root, const AnimationClipRef& clip, std::string_view owner) {
    // Clearing first means a null clip or root leaves no targets, and Sample then has nothing to
    // write.
    Clear();
    clip_ = clip;
    AnimationClip* c = clip.get();
    if (!c || !root) return;
    c->Prepare();

    // Group the curves by target path, keeping the clip's order inside a target.
    std::vector<std::pair<size_t, Channel>> found;
    std::vector<std::string_view> paths;
    for (const AnimationClipCurve& curve : c->curves) {
        AnimatedProperty p = curve.Property();
        if (p == AnimatedProperty::None) {
            Debug::LogWarning("[Animator]: '" + std::string(owner) + "': clip '" + c->name + "', curve '" +
                              curve.path + "': unknown property '" + curve.property +
                              "' (the curve is ignored)");
            continue;
        }
        // paths and targets_ grow together, so a path's position here is also its target's index.
        // Curves on A, B, A get the indices 0, 1, 0.
        size_t index = std::find(paths.begin(), paths.end(), std::string_view(curve.path)) - paths.begin();
        if (index == paths.size()) {
            Transform* t = curve.path.empty() ? root->transform : root->transform->Find(curve.path);
            if (!t) {
                Debug::LogWarning("[Animator]: '" + std::string(owner) + "': clip '" + c->name +
                                  "' animates '" + curve.path + "', which is not below '" + root->name + "'");
            }
            // A path that was not found is recorded too: further curves on it do not warn again,
            // and the two lists stay aligned.
            paths.push_back(curve.path);
            Target target;
            target.transform = t;
            if (t) {
                target.bindEuler = t->localEulerAngles();
                target.bindRotation = t->localRotation;
            }
            targets_.push_back(target);
        }
        found.push_back({index, Channel{&curve, p}});
    }
    // Order inside a target matters because Sample lets the later of two curves on the same
    // property overwrite the earlier one.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    channels_.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        Target& t = targets_[found[i].first];
        // The first channel of a group fixes where its run starts. Sorted indices 0, 0, 1 give
        // target 0 the run first 0, count 2 and target 1 the run first 2, count 1.
        if (t.count == 0) t.first = channels_.size();
        t.count++;
        AnimatedProperty p = found[i].second.property;
        // Both range tests rely on the Euler and the Rotation enumerators each being declared in
        // one consecutive block.
        t.euler = t.euler || (p >= AnimatedProperty::EulerX && p <= AnimatedProperty::EulerZ);
        t.quaternion = t.quaternion || (p >= AnimatedProperty::RotationX && p <= AnimatedProperty::RotationW);
        channels_.push_back(found[i].second);
    }
    // Targets that do not exist animate nothing.
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const Target& t) { return !t.transform; }),
        targets_.end());
}

void AnimationClipBinding::Sample(float time) const {
    if (!clip_) return;
    for (const Target& target : targets_) {
        Transform* t = target.transform.get();
        if (!t) continue;
        Vector3 position = t->localPosition;
        Vector3 scale = t->localScale;
        // Rotation starts from the bind pose, not from the live transform as position and scale
        // do, so angles without a curve do not pick up the result of earlier samples.
        Vector3 euler = target.bindEuler;
        Quaternion q = target.bindRotation;
        int active = -1;
        for (size_t i = target.first; i < target.first + target.count; ++i) {
            float v = channels_[i].curve->Evaluate(time, channels_[i].segment);
            switch (channels_[i].property) {
            case AnimatedProperty::PositionX:
                position.x = v;
                break;
            case AnimatedProperty::PositionY:
                position.y = v;
                break;
            case AnimatedProperty::PositionZ:
                position.z = v;
                break;
            case AnimatedProperty::EulerX:
                euler.x = v;
                break;
            case AnimatedProperty::EulerY:
                euler.y = v;
                break;
            case AnimatedProperty::EulerZ:
                euler.z = v;
                break;
            case AnimatedProperty::RotationX:
                q.x = v;
                break;
            case AnimatedProperty::RotationY:
                q.y = v;
                break;
            case AnimatedProperty::RotationZ:
                q.z = v;
                break;
            case AnimatedProperty::RotationW:
                q.w = v;
                break;
            case AnimatedProperty::ScaleX:
                scale.x = v;
                break;
            case AnimatedProperty::ScaleY:
                scale.y = v;
                break;
            case AnimatedProperty::ScaleZ:
                scale.z = v;
                break;
            case AnimatedProperty::Active:
                // -1 means that no curve drives the switch; exactly 0.5 counts as off.
                active = v > 0.5f ? 1 : 0;
                break;
            case AnimatedProperty::None:
                break;
            }
        }
        t->localPosition = position;
        t->localScale = scale;
        if (target.euler) {
            // Comparing bits is enough for a cache: 0.0 against -0.0 merely costs one more
            // conversion. Euler curves win when a target has both kinds of rotation.
            if (!target.sampledEuler || std::memcmp(&euler, &target.lastEuler, sizeof(Vector3)) != 0) {
                target.lastEuler = euler;
                target.lastRotation = Quaternion::Euler(euler);
                target.sampledEuler = true;
            }
            t->localRotation = target.lastRotation;
        }
        else if (target.quaternion)
            t->localRotation = q.normalized();
        // Last: switching a node off runs its components' OnDisable.
        if (active >= 0 && t->node && t->node->activeSelf() != (active == 1)) t->node->SetActive(active == 1);
    }
}
