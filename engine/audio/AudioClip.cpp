/*
 * Turns WAV bytes into 16-bit samples and ties each clip's life to its device buffer. Loading runs
 * from the registered loader through LoadFromFile to FromWav, which walks the chunks, checks the
 * format and converts the samples before SetData stores them. Errors travel back as text, and
 * LoadFromFile puts the file name in front. Both SetData and the destructor release the device
 * copy through AudioDevice.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace {
// Resources::Load<AudioClip>("Sounds/Click") reads Sounds/Click.wav.
[[maybe_unused]] const bool wavLoaderRegistered = [] {
    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::string& file) {
        std::string error;
        auto clip = AudioClip::LoadFromFile(file, &error);
        if (!clip) Debug::LogError("[AudioClip]: " + error);
        return clip;
    });
    return true;
}();

uint32_t U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The top byte is widened to unsigned
    // first, because 0x80 or more shifted by 24 does not fit a signed int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t U16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
} // namespace

AudioClip::AudioClip(std::string clipName) { name = std::move(clipName); }

// The device keeps raw pointers to clips that own a buffer, so the clip must be taken off its
// lists before the memory goes.
AudioClip::~AudioClip() { AudioDevice::ReleaseClip(*this); }

bool AudioClip::SetData(std::vector<int16_t> interleaved, int channelCount, int rate) {
    if (channelCount < 1 || channelCount > 2 || rate < 8000 || rate > 96000) return false;
    if (interleaved.size() % static_cast<size_t>(channelCount) != 0) return false;
    AudioDevice::ReleaseClip(*this); // a new sound needs a new device copy
    data_ = std::move(interleaved);
    channels_ = channelCount;
    frequency_ = rate;
    return true;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string clipName, std::string* error) {
    auto fail = [&](const std::string& why) {
        Fail(error, why);
        return std::unique_ptr<AudioClip>();
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a RIFF/WAVE file");
    int channelCount = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::string_view samples;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        uint32_t size = U32(bytes.data() + at + 4);
        size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            // A data chunk cut short (a file written without its final size)
            // plays what is there; any other chunk must be whole.
            if (id != "data") return fail("the '" + std::string(id) + "' chunk runs past the end of the file");
            size = static_cast<uint32_t>(bytes.size() - body);
        }
        if (id == "fmt ") {
            if (size < 16) return fail("the format chunk is too short");
            uint16_t format = U16(bytes.data() + body);
            channelCount = U16(bytes.data() + body + 2);
            // A rate too large for an int turns negative here and is refused by the range check
            // after the loop.
            rate = static_cast<int>(U32(bytes.data() + body + 4));
            bits = U16(bytes.data() + body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
            if (format == 0xFFFE && size >= 26) format = U16(bytes.data() + body + 24);
            if (format != 1) return fail("format " + std::to_string(format) + " is not PCM");
            haveFormat = true;
        } else if (id == "data") {
            // Only a view is kept, since the format chunk may come later. If there are several
            // data chunks, the last one is used.
            samples = bytes.substr(body, size);
            haveData = true;
        }
        // A chunk with its body at 20 and a size of 5 puts the next header at 26.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    if (!haveFormat) return fail("there is no format chunk");
    if (!haveData) return fail("there is no data chunk");
    if (channelCount < 1 || channelCount > 2)
        return fail(std::to_string(channelCount) + " channels (1 or 2 are played)");
    if (bits != 8 && bits != 16) return fail(std::to_string(bits) + "-bit samples (8 or 16 are played)");
    if (rate < 8000 || rate > 96000) return fail("a sample rate of " + std::to_string(rate) + " Hz");

    size_t frameBytes = static_cast<size_t>(channelCount) * (bits / 8);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo (4 bytes a frame) give 2 frames, and
    // the last 2 bytes are dropped. This keeps the length divisible by the channel count, as
    // SetData demands.
    size_t frames = samples.size() / frameBytes;
    std::vector<int16_t> pcm(frames * static_cast<size_t>(channelCount));
    // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    for (size_t i = 0; i < pcm.size(); ++i) {
        if (bits == 16) pcm[i] = static_cast<int16_t>(U16(samples.data() + i * 2));
        else pcm[i] = static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(samples[i])) - 128) << 8);
    }
    auto clip = std::make_unique<AudioClip>(std::move(clipName));
    // The result can be ignored because the checks above cover each condition SetData refuses.
    clip->SetData(std::move(pcm), channelCount, rate);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, file + ": cannot be read");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    // The temporary string lives until this statement ends, which is long enough: FromWav copies
    // the samples out of its view.
    auto clip = FromWav(bytes.str(), Resources::FileStem(file), &why);
    if (!clip) Fail(error, file + ": " + why);
    return clip;
}
