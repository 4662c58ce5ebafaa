#pragma once
// A decoded sound: 16-bit PCM samples, mono or stereo, at its own sample
// rate. Resources::Load<AudioClip>("Sounds/Click") reads Sounds/Click.wav
// (RIFF/WAVE, PCM, 8 or 16 bits, 1 or 2 channels, 8-96 kHz); anything else
// is refused with a message naming the file and what was wrong with it.
//
// The device copy (an OpenAL buffer) is made on the first play while a
// device is open and released with the clip or the device.
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip : public Object {
public:
    explicit AudioClip(std::string clipName = "AudioClip");
    ~AudioClip() override;

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
    const std::vector<int16_t>& data() const { return data_; }

    // Interleaved samples; false (nothing changed) for a channel count other
    // than 1 or 2, a rate outside 8000-96000 or a length not divisible by the
    // channel count.
    bool SetData(std::vector<int16_t> interleaved, int channels, int frequency);

    // Decodes a WAV file's bytes; nullptr with `error` set when they are not
    // a WAV this engine plays.
    static std::unique_ptr<AudioClip> FromWav(std::string_view bytes, std::string clipName, std::string* error);
    static std::unique_ptr<AudioClip> LoadFromFile(const std::string& file, std::string* error);

    // The device's copy (audio module only).
    struct Device {
        uint32_t buffer = 0;
        uint32_t generation = 0; // the device generation the buffer belongs to
    };
    Device device;

private:
    std::vector<int16_t> data_;
    int channels_ = 1;
    int frequency_ = 44100;
};
