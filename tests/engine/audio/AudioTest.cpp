// The audio layer without a device: WAV decoding, sources' timelines, the
// record of what played, and the generated effects matching their generator.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A WAV file's bytes; chunk sizes as given, so broken files can be written too.
struct Wav {
    // The defaults describe 16-bit mono PCM, so each test case changes just the field it is about.
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    std::string samples;
    bool withFormat = true, withData = true;
    int64_t dataSize = -1; // -1: the real size

    // Collects everything after the RIFF size field first, because that size, which includes the
    // "WAVE" tag, is known only at the end.
    std::string Bytes() const {
        std::string body = "WAVE";
        // WAV numbers are little-endian, so the lowest byte is written first whatever the host's
        // byte order.
        auto u32 = [](std::string& s, uint32_t v) {
            for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        auto u16 = [](std::string& s, uint16_t v) {
            s += static_cast<char>(v & 0xFF);
            s += static_cast<char>(v >> 8);
        };
        if (withFormat) {
            body += "fmt ";
            u32(body, 16);
            u16(body, format);
            u16(body, channels);
            u32(body, rate);
            // Bytes per second, then bytes per frame: with the defaults 22050 * 1 * 16 / 8 = 44100
            // and 2.
            u32(body, rate * channels * bits / 8);
            u16(body, static_cast<uint16_t>(channels * bits / 8));
            u16(body, bits);
        }
        body += "LIST"; // a chunk the decoder skips
        // The size is odd on purpose. The padding byte is not counted in it, so a decoder that
        // skips just 3 bytes would look for the next chunk one byte too early.
        u32(body, 3);
        body += "abc";
        body += '\0'; // padding to an even size
        if (withData) {
            body += "data";
            // Only the size field is changed by dataSize; the samples written stay the same, which
            // lets a header promise more than the file holds.
            u32(body, dataSize < 0 ? static_cast<uint32_t>(samples.size()) : static_cast<uint32_t>(dataSize));
            body += samples;
        }
        std::string file = "RIFF";
        u32(file, static_cast<uint32_t>(body.size()));
        return file + body;
    }
};

std::string Samples16(std::initializer_list<int16_t> values) {
    std::string s;
    for (int16_t v : values) {
        // Converted to unsigned first so that negative values split into plain bytes: -1000 is
        // 0xFC18 and is written as 18 FC.
        s += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
        s += static_cast<char>(static_cast<uint16_t>(v) >> 8);
    }
    return s;
}

// A clip of `seconds` of silence at 10 kHz.
std::unique_ptr<AudioClip> Clip(const char* name, float seconds) {
    auto clip = std::make_unique<AudioClip>(name);
    // At 10000 samples a second, 0.5 seconds gives 5000 samples in one channel.
    clip->SetData(std::vector<int16_t>(static_cast<size_t>(seconds * 10000), 0), 1, 10000);
    return clip;
}

} // namespace

TEST(AudioClipWav, DecodesPcmAndRefusesWhatItCannotPlay) {
    Wav mono16;
    mono16.samples = Samples16({0, 1000, -1000, 32767});
    Wav stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    // The explicit length is needed because of the zero byte in the middle, where a plain C string
    // would end. Four bytes in two channels make two frames.
    stereo8.samples = std::string("\x80\xFF\x00\x80", 4);
    Wav cutShort = mono16;
    // The header claims 100 bytes while four 16-bit samples make 8, and four frames are still
    // expected.
    cutShort.dataSize = 100; // written without its final size: what is there plays
    Wav float32 = mono16;
    float32.format = 3;
    Wav sixChannels = mono16;
    sixChannels.channels = 6;
    Wav noFormat = mono16;
    noFormat.withFormat = false;
    Wav noData = mono16;
    noData.withData = false;
    Wav tooSlow = mono16;
    tooSlow.rate = 4000;

    struct Case {
        const char* label;
        std::string bytes;
        int channels, frames; // 0 frames: refused
        const char* error;
    };
    const Case cases[] = {
        {"16-bit mono", mono16.Bytes(), 1, 4, ""},
        {"8-bit stereo", stereo8.Bytes(), 2, 2, ""},
        {"data chunk cut short", cutShort.Bytes(), 1, 4, ""},
        {"not a WAV", "OggS and more bytes", 0, 0, "not a RIFF/WAVE file"},
        {"float samples", float32.Bytes(), 0, 0, "format 3 is not PCM"},
        {"six channels", sixChannels.Bytes(), 0, 0, "6 channels"},
        {"no format chunk", noFormat.Bytes(), 0, 0, "no format chunk"},
        {"no data chunk", noData.Bytes(), 0, 0, "no data chunk"},
        {"4 kHz", tooSlow.Bytes(), 0, 0, "4000 Hz"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::FromWav(c.bytes, "Test", &error);
        if (c.frames == 0) {
            EXPECT_EQ(clip, nullptr) << c.label;
            // Matches part of the message, so its surrounding wording may change freely.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
            continue;
        }
        ASSERT_NE(clip, nullptr) << c.label << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.label;
        // samples() counts frames, not single values: the stereo clip stores four values but
        // reports 2.
        EXPECT_EQ(clip->samples(), c.frames) << c.label;
    }

    // A caller with no interest in the reason may pass null for the error.
    auto clip = AudioClip::FromWav(mono16.Bytes(), "Test", nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->data()[1], 1000);
    EXPECT_EQ(clip->data()[2], -1000);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 22050.0f);
    // 8-bit WAV samples are unsigned around 0x80 and are widened to 16 bits: 0xFF becomes (255 -
    // 128) * 256 = 32512, and 0x00 becomes -128 * 256 = -32768.
    auto eight = AudioClip::FromWav(stereo8.Bytes(), "Test", nullptr);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->data()[0], 0);       // 0x80 is the middle
    EXPECT_EQ(eight->data()[1], 127 << 8); // 0xFF the top
    EXPECT_EQ(eight->data()[2], -32768);   // 0x00 the bottom
}

class AudioSourceTest : public EngineTest {};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAndRecordsEachStart) {
    ASSERT_FALSE(AudioDevice::isOpen()); // tests never open a device
    auto clip = Clip("Blip", 0.5f);
    Node* n = Node::Create("Speaker");
    auto* source = n->AddComponent<AudioSource>();
    // Switched off so that the plays counted below come from explicit Play calls alone.
    source->playOnAwake = false;
    source->clip = clip.get();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    source->Play(); // from the start again
    // By now 0.8 seconds have passed since the first Play, more than the clip's 0.5, but just 0.4
    // since the restart. The next 0.2 take it to 0.6 and end it.
    StepSeconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    // A restart counts as a play of its own, even though the first one was cut off.
    EXPECT_EQ(AudioDevice::Plays("Blip"), 2);

    source->loop = true;
    source->Play();
    // Four times the clip's length, so it is only still playing because it loops.
    StepSeconds(2.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    Engine::Reset();
    // The record of plays is cleared by the reset, so it does not carry over into later tests.
    EXPECT_TRUE(AudioDevice::plays().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndNotWithoutAClip) {
    auto clip = Clip("Hum", 1.0f);
    Node* n = Node::Create("Speaker");
    // Inactive while the components are added, so that the clip is in place before enabling
    // triggers play on awake.
    n->SetActive(false);
    auto* silent = n->AddComponent<AudioSource>();
    auto* source = n->AddComponent<AudioSource>();
    source->clip = clip.get();
    EXPECT_FALSE(source->isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(silent->isPlaying());
    n->SetActive(false); // disabling stops it
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::Plays("Hum"), 1);
}

// Values outside 0 to 1 are clamped rather than refused: 3 becomes 1 and -1 becomes 0.
TEST_F(AudioSourceTest, VolumeStaysBetweenSilenceAndFull) {
    Node* n = Node::Create("Speaker");
    auto* source = n->AddComponent<AudioSource>();
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume, 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume, 0.0f);
}

// The effects in the asset folder are what tools/sfxgen makes (one step of
// rounding apart, for another maths library).
TEST(GeneratedSounds, MatchTheirGenerator) {
    TempDir dir("sfxgen");
    // The generator gets the output folder as its argument, and a non-zero exit status fails the
    // test before anything is compared.
    std::string command = std::string(BULWARK_SFXGEN_PATH) + " " + dir.path();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    // Walks the generated files, so a sound in the asset folder that the generator does not make
    // is not compared.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        std::string error;
        auto made = AudioClip::LoadFromFile(entry.path().string(), &error);
        auto kept = AudioClip::LoadFromFile(std::string(BULWARK_TEST_ASSETS) + "/Sounds/" + name, &error);
        ASSERT_NE(made, nullptr) << error;
        ASSERT_NE(kept, nullptr) << name << " is made by sfxgen but missing from assets/Sounds: " << error;
        ASSERT_EQ(made->data().size(), kept->data().size()) << name;
        // The 16-bit values are promoted to int before subtracting, so even opposite extremes
        // cannot overflow.
        for (size_t i = 0; i < made->data().size(); ++i)
            ASSERT_LE(std::abs(made->data()[i] - kept->data()[i]), 1) << name << " differs at sample " << i;
        ++compared;
    }
    // Without this, a generator that wrote nothing would pass, since the loop would have nothing
    // to compare.
    EXPECT_GT(compared, 0);
}
