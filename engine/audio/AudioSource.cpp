/*
 * Tracks playback by time alone: Play notes the real time and the clip's length before handing the
 * source to AudioDevice, and isPlaying compares the elapsed time with that length without asking
 * the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

#include <algorithm>

REGISTER_COMPONENT(AudioSource, clip, volume, loop, playOnAwake);

void AudioSource::Play() {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (!clip) {
        Stop();
        return;
    }
    started_ = true;
    startedAt_ = Time::realtimeSinceStartupAsDouble;
    length_ = clip->length();
    AudioDevice::Start(*this);
}

void AudioSource::Stop() {
    // started_ stays true after a clip runs out, so a later Stop still reaches the device; a
    // repeated Stop does nothing.
    if (!started_) return;
    started_ = false;
    AudioDevice::Stop(*this);
}

bool AudioSource::isPlaying() const {
    if (!started_ || !clip) return false;
    if (loop) return true;
    return Time::realtimeSinceStartupAsDouble - startedAt_ < length_;
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    AudioDevice::SetGain(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioSource::~AudioSource() { AudioDevice::ReleaseSource(*this); }

void AudioSource::OnApplicationPause(bool paused) {
    if (isPlaying()) AudioDevice::Pause(*this, paused);
}
