#pragma once
// Plays an AudioClip. Play() starts the clip from its beginning (a source
// plays one clip at a time: playing again restarts it), Stop() ends it.
// `playOnAwake` plays the clip each time the source is enabled; `loop`
// repeats it until Stop().
//
// isPlaying() follows the clip's own timeline in real time (frames), so it
// reads the same with a device, without one and headless. The application
// going to the background pauses what the device plays.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f; // 0..1; SetVolume changes a playing sound at once
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float value);

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;
    void OnApplicationPause(bool paused) override;

    // The device's voice (audio module only).
    struct Device {
        uint32_t source = 0;
        uint32_t generation = 0;
        const AudioClip* playing = nullptr; // the clip the voice was given
        double startedAt = 0;               // device clock when it was started
    };
    Device device;

private:
    double startedAt_ = 0; // the real time (Time::realtimeSinceStartupAsDouble) of the last Play
    float length_ = 0;     // the clip's length at that Play
    bool started_ = false;
};
