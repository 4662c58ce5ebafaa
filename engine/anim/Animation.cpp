/*
 * Plays one clip at a time on a node. Play looks up a clip reference, Start binds it and applies
 * its first pose, and Tick advances the playback, sends the events it passes and then samples the
 * new pose. Start and Stop both raise generation_, which lets a tick notice that an event receiver
 * has stopped or replaced the play it was advancing.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

// The default clip wins over one of the same name in `clips`. The result points into this
// component, so it holds only until `clip` or `clips` changes.
const AnimationClipRef* Animation::FindRef(std::string_view clipName) const {
    if (clip && clip->name == clipName) return &clip;
    for (const AnimationClipRef& c : clips)
        if (c && c->name == clipName) return &c;
    return nullptr;
}

AnimationClip* Animation::GetClip(std::string_view clipName) const {
    const AnimationClipRef* r = FindRef(clipName);
    return r ? r->get() : nullptr;
}

void Animation::AddClip(AnimationClipRef newClip) {
    if (!newClip) return;
    for (const AnimationClipRef& c : clips)
        if (c == newClip.get()) return;
    clips.push_back(std::move(newClip));
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && playing_->name == clipName;
}

bool Animation::Play() {
    if (!clip) {
        Debug::LogWarning("[Animation]: '" + (node ? node->name : std::string("?")) +
                          "' has no default clip");
        return false;
    }
    return Start(clip);
}

bool Animation::Play(std::string_view clipName) {
    const AnimationClipRef* r = FindRef(clipName);
    if (!r) {
        Debug::LogWarning("[Animation]: '" + (node ? node->name : std::string("?")) + "' has no clip '" +
                          std::string(clipName) + "'");
        return false;
    }
    return Start(*r);
}

bool Animation::Start(const AnimationClipRef& which) {
    if (!isActiveAndEnabled()) return false;
    AnimationClip* c = which.get();
    // Replaying the bound clip keeps its binding.
    if (binding_.clip() != c) binding_.Bind(node, which, node ? node->name : std::string("?"));
    bool loop = wrapMode == AnimationWrapMode::Loop || (wrapMode == AnimationWrapMode::Default && c->loop);
    // ClampForever sets neither flag, so the last pose holds and playing_ stays set.
    stopAtEnd_ = wrapMode == AnimationWrapMode::Once || (wrapMode == AnimationWrapMode::Default && !c->loop);
    generation_++;
    playing_ = c;
    playback_.Start(c->GetLength(), loop);
    binding_.Sample(playback_.time());
    return true;
}

void Animation::Stop() {
    generation_++;
    // The binding stays, so playingClip() still reports the last clip.
    playing_ = nullptr;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    Stop();
}

void Animation::Update() {
    Tick(Time::deltaTime);
}

void Animation::Tick(float deltaTime) {
    if (!playing_) return;
    // The clip went away (its asset was unloaded).
    if (binding_.clip() != playing_) {
        Stop();
        return;
    }
    // A receiver may destroy this component, so `self` is tested before any member is read.
    Ref<Animation> self(this);
    uint32_t gen = generation_;
    // A negative speed counts as 0: the clip pauses and is never run backwards.
    float step = deltaTime * std::max(0.0f, speed);
    bool go = playback_.Advance(playing_, step, [&](const AnimationClipEvent& e, float) {
        IAnimationEventReceiver::SendTo(node, e.name);
        return self && generation_ == gen && isActiveAndEnabled();
    });
    if (!go || !self || generation_ != gen) return;
    if (step > 0.0f) binding_.Sample(playback_.time());
    // Cleared only after sampling, so a Once clip rests on its final pose.
    if (stopAtEnd_ && playback_.finished()) playing_ = nullptr;
}
