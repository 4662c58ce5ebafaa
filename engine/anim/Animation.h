#pragma once
// The legacy clip player: plays one clip at a time, chosen by name, on its
// node and the node's descendants, and sends the clip's events to the
// node's IAnimationEventReceiver components.
//
//   { "type": "Animation", "clip": "@Anims/WallHit", "playAutomatically": false }
//   wall->GetComponent<Animation>()->Play();
//
// A clip plays once (stopping on its last pose), loops, or holds its last
// pose while still counting as playing (ClampForever); Default follows the
// clip's own loop flag. It moves on by Time::deltaTime × speed in the
// Update phase. Switching the component off stops it.
#include "engine/anim/AnimationClipBinding.h"
#include "engine/anim/AnimationClipRef.h"
#include "engine/anim/AnimationPlayback.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

enum class AnimationWrapMode { Default, Once, Loop, ClampForever };

class Animation : public Component {
public:
    AnimationClipRef clip;               // the default clip
    std::vector<AnimationClipRef> clips; // the others it can play by name
    bool playAutomatically = true;       // play the default clip when switched on
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;
    float speed = 1.0f;

    // Plays the default clip (or the named clip) from its start, stopping
    // whatever played. False when there is no such clip or the component is
    // off (nothing plays then).
    bool Play();
    bool Play(std::string_view clipName);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // The clip playing (or the last one played).
    AnimationClip* playingClip() const { return binding_.clip(); }
    // Seconds into the playing clip's current pass, and its normalised time.
    float time() const { return playback_.time(); }
    float normalizedTime() const { return playback_.normalizedTime(); }

    // The default clip or one of `clips` by name, or nullptr.
    AnimationClip* GetClip(std::string_view clipName) const;
    void AddClip(AnimationClipRef newClip);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the animation on by `deltaTime` seconds now, as a frame does.
    void Tick(float deltaTime);

private:
    bool Start(const AnimationClipRef& which);
    const AnimationClipRef* FindRef(std::string_view clipName) const;

    AnimationClipBinding binding_;
    AnimationPlayback playback_;
    AnimationClip* playing_ = nullptr;
    bool stopAtEnd_ = true;
    uint32_t generation_ = 0;
};
