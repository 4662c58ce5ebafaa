#pragma once
// How animators and animations hold a clip: either a clip owned elsewhere
// (a loaded asset, "@Anims/Walk", held weakly so it reads as null once
// unloaded) or a clip they share ownership of (written inline in a template,
// or built in code with AnimationClip::Create). Copies share the clip.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"

#include <memory>

class AnimationClipRef {
public:
    AnimationClipRef() = default;
    AnimationClipRef(std::nullptr_t) {}
    AnimationClipRef(AnimationClip* clip) : ref_(clip) {}
    AnimationClipRef(std::shared_ptr<AnimationClip> clip) : ref_(clip.get()), owned_(std::move(clip)) {}

    AnimationClip* get() const { return owned_ ? owned_.get() : ref_.get(); }
    AnimationClip* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AnimationClipRef& o) const { return get() == o.get(); }
    bool operator==(const AnimationClip* o) const { return get() == o; }

    // True when this holds (a share of) the clip rather than a weak handle.
    bool ownsClip() const { return owned_ != nullptr; }

private:
    friend class AnimationClipRefAccess; // the asset readers
    Ref<AnimationClip> ref_;
    std::shared_ptr<AnimationClip> owned_;
};
