// sfxgen: synthesises the game's sound effects and writes them as WAV files
// (mono, 16-bit, 22050 Hz) into the folder given on the command line:
//
//   sfxgen assets/Sounds
//
// The effects are made from a few parts (sine and triangle tones, bell
// partials, filtered noise, pitch sweeps, soft envelopes), so they sit
// together as one set: short, rounded, never harsh. Every effect is scaled
// to its own peak level (frequent ones quieter) and ends in a short fade so
// it never clicks. The output depends only on this file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

struct Noise {
    uint32_t state = 0x12345678u;
    double Next() { // -1..1
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// Attack, then an exponential decay with the given time constant.
double Env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone whose frequency slides from f0 to f1 (exponentially) over `slide` seconds.
void Tone(Buffer& b, double start, double seconds, double f0, double f1, double slide, double gain,
          double attack, double decay, bool triangle = false) {
    double phase = 0;
    size_t from = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < count && from + i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = slide > 0 ? std::min(1.0, t / slide) : 1.0;
        double f = f0 * std::pow(f1 / f0, k);
        phase += f / kRate;
        phase -= std::floor(phase);
        double v = triangle ? 4.0 * std::fabs(phase - 0.5) - 1.0 : std::sin(2 * kPi * phase);
        b[from + i] += gain * Env(t, attack, decay) * v;
    }
}

// A bell-like note: a fundamental and softer inharmonic partials that fade faster.
void Bell(Buffer& b, double start, double f, double gain, double decay) {
    double seconds = decay * 6;
    Tone(b, start, seconds, f, f, 0, gain, 0.003, decay);
    Tone(b, start, seconds, f * 2.0, f * 2.0, 0, gain * 0.35, 0.002, decay * 0.5);
    Tone(b, start, seconds, f * 3.01, f * 3.01, 0, gain * 0.12, 0.002, decay * 0.3);
}

// Noise through a one-pole low-pass (cutoff in Hz), and optionally a high-pass.
void Hiss(Buffer& b, double start, double seconds, double lowCut, double highCut, double gain, double attack,
          double decay, uint32_t seed) {
    Noise n{seed};
    double lp = 0, hpPrev = 0, hpOut = 0;
    double a = 1.0 - std::exp(-2 * kPi * lowCut / kRate);
    double rc = highCut > 0 ? 1.0 / (2 * kPi * highCut) : 0;
    double hpA = highCut > 0 ? rc / (rc + 1.0 / kRate) : 0;
    size_t from = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < count && from + i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        lp += a * (n.Next() - lp);
        double v = lp;
        if (highCut > 0) {
            hpOut = hpA * (hpOut + lp - hpPrev);
            hpPrev = lp;
            v = hpOut;
        }
        b[from + i] += gain * Env(t, attack, decay) * v;
    }
}

// Scales to `peak`, softly rounds the loudest moments and fades the last 8 ms.
std::vector<int16_t> Finish(Buffer b, double peak) {
    double max = 0;
    for (double v : b) max = std::max(max, std::fabs(v));
    double scale = max > 0 ? peak / max : 0;
    size_t fade = std::min(b.size(), static_cast<size_t>(0.008 * kRate));
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        double v = std::tanh(b[i] * scale * 1.2) / std::tanh(1.2);
        if (i >= b.size() - fade) v *= static_cast<double>(b.size() - i) / fade;
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& pcm) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(dataBytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

// Note frequencies (equal temperament, A4 = 440 Hz).
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
const double C5 = Note(3), D5 = Note(5), E5 = Note(7), G5 = Note(10), A5 = Note(12), C6 = Note(15),
             E6 = Note(19), G6 = Note(22), C7 = Note(27), G4 = Note(-2), Eb4 = Note(-6), C4 = Note(-9),
             B5 = Note(14);

struct Effect {
    const char* name;
    double peak; // frequent effects are quieter
    std::function<Buffer()> make;
};

const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = {
        {"Click", 0.40,
         [] { // a soft wooden tock
             Buffer b = Silence(0.07);
             Tone(b, 0, 0.07, 1250, 900, 0.02, 1.0, 0.001, 0.012);
             Tone(b, 0, 0.07, 420, 420, 0, 0.5, 0.001, 0.018);
             return b;
         }},
        {"Create", 0.45,
         [] { // a rising bloop
             Buffer b = Silence(0.20);
             Tone(b, 0, 0.20, 380, 820, 0.09, 1.0, 0.006, 0.06);
             Tone(b, 0, 0.20, 760, 1640, 0.09, 0.18, 0.006, 0.04);
             return b;
         }},
        {"Merge", 0.50,
         [] { // two bright bell notes, a fifth apart
             Buffer b = Silence(0.45);
             Bell(b, 0, C6, 0.8, 0.06);
             Bell(b, 0.07, G6, 1.0, 0.09);
             Hiss(b, 0.05, 0.15, 7000, 2500, 0.15, 0.005, 0.04, 7);
             return b;
         }},
        {"LevelUp", 0.50,
         [] { // a quick major arpeggio that rings
             Buffer b = Silence(0.75);
             const double notes[] = {C5, E5, G5, C6};
             for (int i = 0; i < 4; ++i) Bell(b, i * 0.075, notes[i], 0.7 + 0.1 * i, i == 3 ? 0.14 : 0.07);
             return b;
         }},
        {"Equip", 0.42,
         [] { // a light metallic shing as the arrow is taken
             Buffer b = Silence(0.22);
             Tone(b, 0, 0.22, 2400, 2400, 0, 0.5, 0.002, 0.05);
             Tone(b, 0, 0.22, 3390, 3390, 0, 0.3, 0.002, 0.035);
             Hiss(b, 0, 0.1, 9000, 3000, 0.35, 0.002, 0.025, 11);
             Tone(b, 0, 0.1, 600, 900, 0.04, 0.35, 0.003, 0.03);
             return b;
         }},
        {"Shoot", 0.26,
         [] { // the bow: a low twang and the arrow's whoosh
             Buffer b = Silence(0.16);
             Tone(b, 0, 0.16, 210, 150, 0.1, 0.8, 0.002, 0.04, true);
             Hiss(b, 0, 0.14, 3500, 700, 1.0, 0.012, 0.035, 3);
             return b;
         }},
        {"Hit", 0.34,
         [] { // a soft thud
             Buffer b = Silence(0.13);
             Tone(b, 0, 0.13, 190, 70, 0.08, 1.0, 0.001, 0.035);
             Hiss(b, 0, 0.05, 2500, 0, 0.7, 0.001, 0.012, 5);
             return b;
         }},
        {"MonsterDie", 0.42,
         [] { // a falling pop and a puff
             Buffer b = Silence(0.30);
             Tone(b, 0, 0.3, 620, 160, 0.18, 1.0, 0.003, 0.08, true);
             Hiss(b, 0.02, 0.25, 1800, 200, 0.6, 0.02, 0.06, 9);
             return b;
         }},
        {"Coin", 0.36,
         [] { // two quick bright notes
             Buffer b = Silence(0.30);
             Tone(b, 0, 0.06, B5, B5, 0, 0.8, 0.002, 0.05);
             Tone(b, 0.055, 0.25, E6, E6, 0, 1.0, 0.002, 0.07);
             Tone(b, 0.055, 0.25, E6 * 2, E6 * 2, 0, 0.15, 0.002, 0.03);
             return b;
         }},
        {"Diamond", 0.40,
         [] { // a high sparkle
             Buffer b = Silence(0.40);
             Bell(b, 0, E6, 0.7, 0.05);
             Bell(b, 0.05, G6, 0.7, 0.06);
             Bell(b, 0.10, C7, 0.8, 0.08);
             return b;
         }},
        {"Unlock", 0.48,
         [] { // a bright rising call as a hero joins
             Buffer b = Silence(0.65);
             Bell(b, 0, G5, 0.8, 0.07);
             Bell(b, 0.09, C6, 0.9, 0.07);
             Bell(b, 0.18, E6, 1.0, 0.12);
             Tone(b, 0.18, 0.45, C5, C5, 0, 0.25, 0.02, 0.15, true);
             return b;
         }},
        {"WaveStart", 0.45,
         [] { // a soft horn call: a rising fourth
             Buffer b = Silence(0.70);
             Tone(b, 0, 0.22, G4, G4, 0, 0.9, 0.03, 0.25, true);
             Tone(b, 0, 0.22, G4 * 2, G4 * 2, 0, 0.2, 0.03, 0.2);
             Tone(b, 0.2, 0.5, C5, C5, 0, 1.0, 0.03, 0.22, true);
             Tone(b, 0.2, 0.5, C5 * 2, C5 * 2, 0, 0.22, 0.03, 0.18);
             return b;
         }},
        {"BossCome", 0.55,
         [] { // a deep swelling drum and a low beating drone
             Buffer b = Silence(1.20);
             for (int i = 0; i < 2; ++i) {
                 Tone(b, i * 0.32, 0.5, 120, 48, 0.2, 1.0, 0.002, 0.12);
                 Hiss(b, i * 0.32, 0.2, 600, 0, 0.5, 0.002, 0.04, 13 + i);
             }
             Tone(b, 0.3, 0.9, 98, 98, 0, 0.45, 0.25, 0.35, true);
             Tone(b, 0.3, 0.9, 103.5, 103.5, 0, 0.45, 0.25, 0.35, true);
             return b;
         }},
        {"WaveClear", 0.45,
         [] { // a short bright cadence
             Buffer b = Silence(0.55);
             Bell(b, 0, E5, 0.7, 0.06);
             Bell(b, 0.08, G5, 0.8, 0.06);
             Bell(b, 0.16, C6, 1.0, 0.11);
             return b;
         }},
        {"RampartHit", 0.40,
         [] { // stone knocked: a low knock with grit
             Buffer b = Silence(0.20);
             Tone(b, 0, 0.2, 140, 60, 0.1, 1.0, 0.001, 0.05);
             Hiss(b, 0, 0.12, 1400, 150, 0.8, 0.001, 0.03, 17);
             return b;
         }},
        {"Fail", 0.45,
         [] { // a falling minor line, slow and soft
             Buffer b = Silence(1.20);
             Tone(b, 0, 0.35, G4, G4, 0, 1.0, 0.02, 0.18, true);
             Tone(b, 0.28, 0.35, Eb4, Eb4, 0, 1.0, 0.02, 0.18, true);
             Tone(b, 0.56, 0.64, C4, C4 * 0.97, 0.6, 1.0, 0.02, 0.3, true);
             return b;
         }},
        {"Victory", 0.50,
         [] { // a rising major line that ends on a held chord
             Buffer b = Silence(1.30);
             const double notes[] = {C5, E5, G5};
             for (int i = 0; i < 3; ++i) Bell(b, i * 0.11, notes[i], 0.8, 0.08);
             for (double f : {C5, E5, G5, C6}) Tone(b, 0.33, 0.95, f, f, 0, 0.35, 0.02, 0.35, true);
             Bell(b, 0.33, C6, 0.8, 0.2);
             return b;
         }},
        {"Buy", 0.45,
         [] { // a till's ding over a jingle of coins
             Buffer b = Silence(0.50);
             Tone(b, 0, 0.06, C6, C6, 0, 0.7, 0.002, 0.04);
             Tone(b, 0.05, 0.07, E6, E6, 0, 0.7, 0.002, 0.04);
             Bell(b, 0.1, G6, 1.0, 0.1);
             Hiss(b, 0.03, 0.3, 9000, 4000, 0.3, 0.01, 0.07, 19);
             return b;
         }},
        {"SpinTick", 0.26,
         [] { // the wheel's peg passing the pointer
             Buffer b = Silence(0.04);
             Tone(b, 0, 0.04, 1900, 1500, 0.01, 1.0, 0.0005, 0.006);
             Hiss(b, 0, 0.02, 6000, 1500, 0.4, 0.0005, 0.004, 23);
             return b;
         }},
        {"Prize", 0.48,
         [] { // the wheel stops on a prize: a bright run up
             Buffer b = Silence(0.70);
             const double notes[] = {C6, D5 * 2, E6, G6};
             for (int i = 0; i < 4; ++i) Bell(b, i * 0.06, notes[i], 0.8, i == 3 ? 0.13 : 0.05);
             return b;
         }},
        {"Gift", 0.42,
         [] { // a gift flies in: an airy rising shimmer
             Buffer b = Silence(0.45);
             Tone(b, 0, 0.45, A5, A5 * 1.5, 0.3, 0.6, 0.08, 0.15);
             Hiss(b, 0, 0.4, 8000, 3000, 0.25, 0.1, 0.12, 29);
             Bell(b, 0.2, E6, 0.6, 0.07);
             return b;
         }},
    };
    return effects;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    for (const Effect& e : Effects()) {
        std::string path = folder + "/" + e.name + ".wav";
        if (!WriteWav(path, Finish(e.make(), e.peak))) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
