/*
 * Makes the short sounds and voices and writes them as WAV files. Each is a fresh track on which
 * tones, noise and notes are mixed, one call handing the track on to the next. A track wraps what
 * passes its end back to its start, so one-shot sounds get a length that covers their parts, while
 * the fountain uses the wrap to loop.
 */
#include "chance.h"
#include "sound/sounds.h"
#include "sound/track.h"

namespace rivod::art {

namespace {

Track Bubbling(Track track, int bubbles, float until, float volume) {
    // The count also seeds the chance, so changing it moves the other bubbles too.
    Chance chance(bubbles);
    for (int i = 0; i < bubbles; ++i) {
        const float pitch = chance.Between(450, 1300);
        track.Tone(chance.Between(0, until), 0.06f, {pitch, 1.7f * pitch}, volume, kThud);
    }
    return track;
}

Track Fountain() {
    constexpr float kSeconds = 3;
    Track track(kSeconds);
    // Six bursts of 2 seconds start half a second apart, so four sound at any moment. The last
    // three pass the end and fill in the start, which hides the seam.
    for (float start = 0; start < kSeconds; start += 0.5f) track.Noise(start, 2, {2500, 2000}, 0.12f, 0.4f);
    return Bubbling(track, 40, kSeconds, 0.05f);
}

}  // namespace

void AddSoundEffects(Output& output) {
    // The chained calls return the temporary track itself, which lives until this call is over.
    const auto add = [&](const std::string& name, const Track& track) {
        track.Write(output.PathOf("audiose:" + name + ".wav"));
    };
    const Instrument creak{{1, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f}, 1, 0.05f, 0.06f};

    add("click", Track(0.09f).Tone(0, 0.08f, {620, 900}, 0.5f, kThud));
    // The dashes hold the last note: B5 sounds for 4 steps of 0.08, right up to the track's end.
    add("confirm", Track(0.4f).Notes(0, 0.08f, "E5 B5 - - -", 0.35f, kBell));
    add("cancel", Track(0.32f).Notes(0, 0.08f, "A4 E4 - -", 0.3f, kPluck));
    add("coin", Track(0.42f).Notes(0, 0.06f, "G5 C6 G6 - - - -", 0.3f, kBell));
    add("door", Track(0.8f).Tone(0, 0.5f, {130, 210}, 0.09f, creak).Tone(0.55f, 0.22f, {130, 60}, 0.7f, kThud));
    add("step", Track(0.12f).Noise(0, 0.1f, {900, 300}, 0.7f).Tone(0, 0.1f, {110, 70}, 0.25f, kThud));
    add("swing", Track(0.26f).Noise(0, 0.25f, {500, 4000}, 0.7f, 0.5f));
    add("hit", Track(0.25f).Noise(0, 0.15f, {5000, 500}, 0.7f).Tone(0, 0.22f, {220, 55}, 0.8f, kThud));
    add("fire", Track(0.8f).Noise(0, 0.78f, {2200, 250}, 1.2f, 0.15f).Tone(0, 0.5f, {120, 50}, 0.3f, kBass));
    add("splash", Bubbling(Track(0.6f).Noise(0, 0.5f, {5000, 900}, 0.55f, 0.06f), 9, 0.5f, 0.2f));
    // The notes end at 0.8 and their echo at 0.96, inside the track's 1 second.
    add("heal", Track(1).Notes(0, 0.08f, "C5 E5 G5 B5 D6 G6 - - - -", 0.25f, kBell).Echo(0.16f, 0.35f));
    add("chest", Track(1.1f)
                     .Tone(0, 0.25f, {170, 260}, 0.08f, creak)
                     .Notes(0.28f, 0.07f, "D5 F#5 A5 D6 - - - - -", 0.3f, kBell)
                     .Echo(0.14f, 0.3f));
    add("victory", Track(2)
                       .Notes(0, 0.13f, "G4 C5 E5 G5 - E5 A5 - B5 C6 - - - -", 0.2f, kHorn)
                       .Notes(0, 0.13f, "C3 - - E3 - - F3 - G3 C3 - - - -", 0.25f, kBass)
                       .Echo(0.15f, 0.2f));
    add("fountain", Fountain());
}

void AddVoices(Output& output) {
    const Instrument throat{{1, 0.7f, 0.5f, 0.15f}, 1.5f, 0.02f, 0.03f};
    const std::pair<std::string, float> pitches[] = {{"hero", 290},   {"elder", 140},    {"merchant", 370},
                                                     {"guard", 175},  {"emberfox", 640}, {"sproutle", 240},
                                                     {"puddlet", 820}};
    for (const auto& [actor, pitch] : pitches) {
        const std::string stem = "art_actors:vo_" + actor;
        // Takes factors of the actor's pitch: at 290, 1 to 1.45 slides from 290 to about 420.
        const auto glide = [base = pitch](float from, float to) { return Sweep{base * from, base * to}; };
        Track(0.36f)
            .Tone(0, 0.12f, glide(1, 1.1f), 0.22f, throat)
            .Tone(0.15f, 0.2f, glide(1, 1.45f), 0.22f, throat)
            .Write(output.PathOf(stem + "_idle_01.wav"));
        // The second tone starts at the 1.7 where the first ends, so the pitch doesn't jump
        // between them.
        Track(0.5f)
            .Tone(0, 0.16f, glide(0.9f, 1.7f), 0.28f, throat)
            .Tone(0.16f, 0.32f, glide(1.7f, 1.2f), 0.28f, throat)
            .Write(output.PathOf(stem + "_skill_01.wav"));
        Track(0.7f).Tone(0, 0.68f, glide(1.4f, 0.55f), 0.26f, throat).Write(output.PathOf(stem + "_die.wav"));
    }
}

}  // namespace rivod::art
