/*
 * Mixes synthesized sounds into one row of samples and writes it as a WAV file. Notes turns text
 * into calls of Tone, and Tone and Noise add frame by frame through At, which wraps past the end.
 * Echo adds a late copy of what is there so far, so it belongs after the parts it should repeat.
 */
#include "sound/track.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "chance.h"

namespace rivod::art {

namespace {

constexpr int kRate = 22050;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
/// Every note fades over this long at its end, or it would click.
constexpr float kRelease = 0.03f;
constexpr float kVibratoHertz = 5.5f;

float FrequencyOf(const std::string& note) {
    // A letter's place in the string is its semitones above C: A is 9. F#5 is then 12 + 5 + 1 - 9
    // = 9 above A4, about 740 Hz.
    const std::size_t letter = std::string_view("C D EF G A B").find(note.front());
    if (letter == std::string_view::npos || !std::isdigit(note.back())) throw std::invalid_argument("bad note " + note);
    const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
    const int aboveA4 = 12 * (note.back() - '4') + static_cast<int>(letter) + accidental - 9;
    return 440 * std::exp2(aboveA4 / 12.f);
}

float Along(Sweep sweep, float progress) {
    // Moves by equal ratios: from 500 to 4000 it is at 1414 halfway. Neither end may be 0.
    return sweep.from * std::pow(sweep.to / sweep.from, progress);
}

}  // namespace

Track::Track(float seconds) : m_samples(std::lround(seconds * kRate)) {}

float& Track::At(float start, int frame) {
    // Needs a track that isn't empty and a start that isn't negative.
    return m_samples[(std::lround(start * kRate) + frame) % m_samples.size()];
}

Track& Track::Tone(float start, float length, Sweep pitch, float volume, const Instrument& instrument) {
    float phase = 0;
    for (int frame = 0; frame < length * kRate; ++frame) {
        const float time = static_cast<float>(frame) / kRate;
        const float waver = 1 + instrument.vibrato * std::sin(kTurn * kVibratoHertz * time);
        // Adding up small steps keeps the wave unbroken while the pitch slides.
        phase = std::fmod(phase + Along(pitch, time / length) * waver / kRate, 1.f);

        float strength = volume * std::min({1.f, time / instrument.attack, (length - time) / kRelease}) *
                         std::exp(-instrument.decay * time);
        // Multiplied in once more for each further harmonic, so the higher ones die away sooner.
        const float dulling = std::exp(-0.4f * instrument.decay * time);
        float sample = 0;
        for (std::size_t i = 0; i < instrument.harmonics.size(); ++i, strength *= dulling) {
            sample += strength * instrument.harmonics[i] * std::sin(kTurn * phase * (i + 1));
        }
        At(start, frame) += sample;
    }
    return *this;
}

Track& Track::Noise(float start, float length, Sweep cutOff, float volume, float swell) {
    Chance chance(std::lround(start * kRate + cutOff.from));
    float filtered = 0;
    for (int frame = 0; frame < length * kRate; ++frame) {
        const float progress = frame / (length * kRate);
        // A low-pass filter: the sample moves part of the way to a random value, about 0.51 of it
        // at 2500 Hz.
        filtered += (chance.Between(-1, 1) - filtered) * (1 - std::exp(-kTurn * Along(cutOff, progress) / kRate));
        const float envelope = progress < swell ? progress / swell : std::pow((1 - progress) / (1 - swell), 2.f);
        At(start, frame) += volume * envelope * filtered;
    }
    return *this;
}

Track& Track::Notes(float start, float step, std::string_view notes, float volume, const Instrument& instrument) {
    std::string spaced(notes);
    std::ranges::replace(spaced, '|', ' ');
    std::istringstream text(spaced);
    const std::vector<std::string> steps{std::istream_iterator<std::string>(text), {}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "." || steps[i] == "-") continue;
        // The dashes counted here are skipped when the outer loop reaches them.
        std::size_t held = 1;
        while (i + held < steps.size() && steps[i + held] == "-") ++held;
        const float frequency = FrequencyOf(steps[i]);
        Tone(start + i * step, held * step, {frequency, frequency}, volume, instrument);
    }
    return *this;
}

Track& Track::Echo(float delay, float volume) {
    // Without the copy the echo would feed on itself.
    const std::vector<float> dry = m_samples;
    for (int frame = 0; frame < std::ssize(dry); ++frame) At(delay, frame) += volume * dry[frame];
    return *this;
}

void Track::Write(const std::filesystem::path& file) const {
    std::vector<float> limited;
    // Loud sums bend towards 1 instead of being cut off: 1.2 becomes 0.83.
    for (const float sample : m_samples) limited.push_back(std::tanh(sample));

    SF_INFO info{.samplerate = kRate, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    const bool written = sound && sf_write_float(sound, limited.data(), std::ssize(limited)) == std::ssize(limited);
    // The close stands first in the test, so an open file is closed even when the write failed.
    if ((sound && sf_close(sound) != 0) || !written) throw std::runtime_error("can't write " + file.string());
}

}  // namespace rivod::art
