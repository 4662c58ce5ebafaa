/*
 * Plays clips through OpenAL with one voice per AudioSource and one buffer per AudioClip, both
 * created when Start first needs them. The shared State lists the voices and the clips holding
 * buffers by raw pointer, so sources and clips must be released here before they are destroyed.
 * Each of them also carries its own id and the device generation it came from, and an id counts
 * only while that generation is current. Without an open device, Start still records the play and
 * the other source calls do nothing audible.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct Voice {
    AudioSource* source = nullptr;
    ALuint id = 0;
};

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    bool triedAndFailed = false;
    uint32_t generation = 1; // bumped by Close: ids of an earlier device are stale
    std::vector<Voice> voices;
    std::vector<AudioClip*> clips; // clips holding a buffer of this device
    // The transparent comparator lets Plays search with a string_view without building a string.
    std::map<std::string, int, std::less<>> plays;
};

State& S() {
    static State s;
    return s;
}

struct AudioModule : EngineModule {
    AudioModule() { Engine::RegisterModule(this); }
    // Only the counts are cleared; the device, its voices and its buffers outlive a reset.
    void OnReset() override { S().plays.clear(); }
} audioModule;

// OpenAL Soft tries every backend it knows when it opens the default device;
// on a machine without sound the sound libraries print pages of errors to
// stderr. The one line that matters is ours, so theirs are held back.
template <typename F> auto Quietly(F&& f) {
#ifndef __EMSCRIPTEN__
    // Text already buffered must reach the real stderr before the descriptor is switched.
    fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Switched only when the original was saved, as there would otherwise be no way back.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    auto result = f();
    // Pushes out what f left in the buffer while it still goes to /dev/null.
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result;
#else
    return f();
#endif
}

bool Live(const AudioSource& s) { return s.device.source != 0 && s.device.generation == S().generation; }

Voice* VoiceOf(const AudioSource& s) {
    if (!Live(s)) return nullptr;
    for (Voice& v : S().voices)
        if (v.source == &s) return &v;
    return nullptr;
}

// Returns the clip's buffer, uploading the samples on first use. An empty clip or an OpenAL
// failure gives 0, which Start takes as nothing to play, and a later Start tries again.
ALuint BufferOf(AudioClip& clip) {
    State& s = S();
    if (clip.device.buffer != 0 && clip.device.generation == s.generation) return clip.device.buffer;
    if (clip.data().empty()) return 0;
    ALuint buffer = 0;
    alGetError(); // the error state is sticky: clear what an earlier call left
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
    ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.data().data(), static_cast<ALsizei>(clip.data().size() * sizeof(int16_t)),
                 clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Recorded only after the upload succeeded, so Close and ReleaseClip see no half-made buffer.
    clip.device = {buffer, s.generation};
    s.clips.push_back(&clip);
    return buffer;
}

bool Sounding(ALuint id) {
    // Starting from AL_STOPPED makes a failed query read as silent. A paused voice counts as
    // sounding, so it still takes one of the clip's places.
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

} // namespace

bool AudioDevice::Open() {
    State& s = S();
    if (s.device) return true;
    if (s.triedAndFailed) return false;
    s.device = Quietly([] { return alcOpenDevice(nullptr); });
    if (s.device) s.context = alcCreateContext(s.device, nullptr);
    // A device that failed to open leaves the context null, so this one branch handles all three
    // failures and undoes whatever was made.
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        if (s.device) alcCloseDevice(s.device);
        s.device = nullptr;
        s.context = nullptr;
        s.triedAndFailed = true;
        Debug::LogWarning("[Audio]: no sound device could be opened; the game plays silently");
        return false;
    }
    const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    s.name = name ? name : "";
    alListenerf(AL_GAIN, 1.0f);
    Debug::Log("[Audio]: playing through " + (s.name.empty() ? std::string("the default device") : s.name));
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (!s.device) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Both must go while the context is still current.
    for (Voice& v : s.voices) {
        alSourceStop(v.id);
        alDeleteSources(1, &v.id);
        v.source->device = {};
    }
    s.voices.clear();
    for (AudioClip* clip : s.clips) {
        alDeleteBuffers(1, &clip->device.buffer);
        clip->device = {};
    }
    s.clips.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.name.clear();
    ++s.generation;
}

bool AudioDevice::isOpen() { return S().device != nullptr; }
const std::string& AudioDevice::deviceName() { return S().name; }

const std::map<std::string, int, std::less<>>& AudioDevice::plays() { return S().plays; }

int AudioDevice::Plays(std::string_view clipName) {
    auto it = S().plays.find(clipName);
    return it == S().plays.end() ? 0 : it->second;
}

void AudioDevice::Start(AudioSource& source) {
    State& s = S();
    AudioClip* clip = source.clip.get();
    if (!clip) return;
    ++s.plays[clip->name];
    if (!s.device) return;

    ALuint buffer = BufferOf(*clip);
    if (buffer == 0) return;
    Voice* voice = VoiceOf(source);
    if (!voice) {
        ALuint id = 0;
        alGetError();
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR || id == 0) return;
        // Not positioned: heard alike wherever the listener is.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0, 0, 0);
        s.voices.push_back({&source, id});
        source.device = {id, s.generation, nullptr, 0};
        // Taken after the push_back, which may have moved the vector's elements.
        voice = &s.voices.back();
    }

    // The limits: a clip just started is not started again; beyond the voice
    // count the oldest voice of the clip gives way.
    const double now = Time::realtimeSinceStartupAsDouble;
    Voice* oldest = nullptr;
    int sounding = 0;
    for (Voice& v : s.voices) {
        if (v.source->device.playing != clip || !Sounding(v.id)) continue;
        // Covers this source's own voice as well, and leaves before any voice is touched. With a
        // start at 1.00 s, another at 1.02 s is dropped and one at 1.04 s goes ahead. A voice that
        // has already fallen silent does not hold back a new start.
        if (now - v.source->device.startedAt < kMinRestartSeconds) return;
        if (&v == voice) continue; // restarted below
        ++sounding;
        if (!oldest || v.source->device.startedAt < oldest->source->device.startedAt) oldest = &v;
    }
    // With three other voices sounding, stopping the oldest leaves two, and the new one makes
    // three again.
    if (sounding >= kMaxVoicesPerClip && oldest) alSourceStop(oldest->id);

    // OpenAL rejects a new AL_BUFFER on a source that is playing or paused, so the stop has to
    // come first.
    alSourceStop(voice->id);
    alSourcei(voice->id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice->id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->id, AL_GAIN, source.volume);
    alSourcePlay(voice->id);
    source.device.playing = clip;
    source.device.startedAt = now;
}

void AudioDevice::Stop(AudioSource& source) {
    // The buffer stays attached and device.playing stays set, which is how ReleaseClip later finds
    // this voice.
    if (Voice* v = VoiceOf(source)) alSourceStop(v->id);
}

void AudioDevice::SetGain(AudioSource& source) {
    if (Voice* v = VoiceOf(source)) alSourcef(v->id, AL_GAIN, source.volume);
}

void AudioDevice::Pause(AudioSource& source, bool paused) {
    Voice* v = VoiceOf(source);
    if (!v) return;
    ALint state = AL_STOPPED;
    alGetSourcei(v->id, AL_SOURCE_STATE, &state);
    // Only playing and paused swap places. Calling alSourcePlay on a stopped voice would start the
    // sound from the beginning, so unpausing a finished one does nothing.
    if (paused && state == AL_PLAYING) alSourcePause(v->id);
    else if (!paused && state == AL_PAUSED) alSourcePlay(v->id);
}

// Can be called repeatedly: once the fields are cleared, or when the id belongs to an earlier
// device, no OpenAL call is made.
void AudioDevice::ReleaseSource(AudioSource& source) {
    State& s = S();
    if (Live(source)) {
        auto it = std::find_if(s.voices.begin(), s.voices.end(), [&](const Voice& v) { return v.source == &source; });
        if (it != s.voices.end()) {
            alSourceStop(it->id);
            alDeleteSources(1, &it->id);
            s.voices.erase(it);
        }
    }
    source.device = {};
}

void AudioDevice::ReleaseClip(AudioClip& clip) {
    State& s = S();
    if (clip.device.buffer != 0 && clip.device.generation == s.generation) {
        // A buffer still queued on a source cannot be deleted.
        for (Voice& v : s.voices) {
            // Stopped voices are included, since their buffer is still attached.
            if (v.source->device.playing != &clip) continue;
            alSourceStop(v.id);
            alSourcei(v.id, AL_BUFFER, 0);
            // Forgets the address, so that a later clip allocated at the same place is not
            // mistaken for this one.
            v.source->device.playing = nullptr;
        }
        alDeleteBuffers(1, &clip.device.buffer);
        // Keeps Close from reaching through a pointer to a destroyed clip.
        s.clips.erase(std::remove(s.clips.begin(), s.clips.end(), &clip), s.clips.end());
    }
    clip.device = {};
}
