#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace rivod::art {

/// How a note sounds.
struct Instrument {
    /// The strength of the fundamental and of each overtone.
    std::vector<float> harmonics;
    /// How fast a note dies away, per second; overtones go faster.
    float decay = 0;
    float attack = 0.004f;
    /// As a share of the frequency.
    float vibrato = 0;
};

inline const Instrument kBell{{1, 0.15f, 0, 0.3f}, 5};
inline const Instrument kPluck{{1, 0.55f, 0.3f, 0.15f, 0.08f}, 4};
inline const Instrument kFlute{{1, 0.25f, 0.1f}, 0.5f, 0.03f, 0.004f};
inline const Instrument kHorn{{1, 0.6f, 0.45f, 0.25f, 0.15f}, 0.8f, 0.015f, 0.003f};
inline const Instrument kBass{{1, 0.45f, 0.15f}, 2.5f};
inline const Instrument kThud{{1}, 14, 0.002f};

/// A frequency that glides over the length of a sound, in hertz.
struct Sweep {
    float from;
    float to;
};

/// A mono sound under construction. What runs past its end comes round to its start, so that a loop has no seam.
/// Times are in seconds, and every call gives the track back.
class Track {
public:
    explicit Track(float seconds);

    Track& Tone(float start, float length, Sweep pitch, float volume, const Instrument& instrument);
    /// A hiss below a gliding cut-off, which swells over the share `swell` of its length and then fades.
    Track& Noise(float start, float length, Sweep cutOff, float volume, float swell = 0.02f);
    /// Notes such as "C4 F#4 - . Bb3", one to a step: "-" holds the note before, "." rests and "|" is ignored.
    Track& Notes(float start, float step, std::string_view notes, float volume, const Instrument& instrument);
    Track& Echo(float delay, float volume);

    /// As 16-bit WAV, whose bytes, unlike Ogg's, are the same every time.
    void Write(const std::filesystem::path& file) const;

private:
    float& At(float start, int frame);

    std::vector<float> m_samples;
};

}  // namespace rivod::art
