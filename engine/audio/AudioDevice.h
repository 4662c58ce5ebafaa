#pragma once
// The audio server: plays AudioSources through OpenAL 1.1 (OpenAL Soft on
// desktop, the browser's built-in OpenAL on the web; no ALC extensions).
//
// Only a host that plays to a person opens the device (the window host; the
// web host later). Headless runs never touch it. When no device can be
// opened (no sound card, no sound server) the game plays silently: one
// warning in the log, and everything else behaves as with a device.
//
// Whatever the backend, every start of a clip is recorded by clip name
// (plays(); Engine::Reset clears it): tests and --report read it.
//
// Voices are limited per clip, so a burst of the same sound (twenty hits in
// one frame) neither clips nor turns to noise: a clip started again within
// kMinRestartSeconds of its last start is not started once more, and at most
// kMaxVoicesPerClip voices of one clip sound together (a new one stops the
// oldest). The limits act on what is heard only: the sources themselves
// still count as playing, and the plays are still recorded.
//
// Sources are not positioned: the listener hears every source alike.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class AudioClip;
class AudioSource;

class AudioDevice {
public:
    static constexpr int kMaxVoicesPerClip = 3;
    static constexpr double kMinRestartSeconds = 0.03;

    // Opens the default output device; false (after one warning) without one.
    // Safe to call again: an open device stays, a failure is not retried.
    static bool Open();
    // Stops every voice and releases the device and its buffers.
    static void Close();
    static bool isOpen();
    // The device's own name ("" while closed).
    static const std::string& deviceName();

    // Starts, by clip name, since the last Engine::Reset.
    static const std::map<std::string, int, std::less<>>& plays();
    static int Plays(std::string_view clipName);

    // ---- the audio module's own calls (AudioSource, AudioClip) ----
    static void Start(AudioSource& source);
    static void Stop(AudioSource& source);
    static void SetGain(AudioSource& source);
    static void Pause(AudioSource& source, bool paused);
    static void ReleaseSource(AudioSource& source);
    static void ReleaseClip(AudioClip& clip);
};
