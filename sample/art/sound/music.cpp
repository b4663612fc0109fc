/*
 * Writes two background tunes from notes held as text. Each tune sizes its track to a whole number
 * of bars, lays the melody over it in one call, then walks the bars to add bass, chords and, in
 * battle, drums, and echoes the mix last. Sounds that pass the end of a track return at its start,
 * so the tunes can loop without a break.
 */
#include "sound/sounds.h"
#include "sound/track.h"

namespace rivod::art {

namespace {

/// One bar of accompaniment.
struct Bar {
    // Both strings must have as many steps as the tune's bar, six or eight, or they run into the
    // next bar.
    const char* bass;
    const char* chord;
};

/// A waltz.
Track TownTune() {
    constexpr float kStep = 0.25f;
    constexpr float kBar = 6 * kStep;
    constexpr Bar kF{"F2 - - - C3 -", "F3 A3 C4 F4 C4 A3"}, kDm{"D2 - - - A2 -", "D3 A3 D4 F4 D4 A3"};
    constexpr Bar kBb{"Bb2 - - - F2 -", "F3 Bb3 D4 F4 D4 Bb3"}, kC{"C3 - - - G2 -", "E3 G3 C4 E4 C4 G3"};
    constexpr Bar kBars[] = {kF, kDm, kBb, kC, kF, kDm, kC, kF, kBb, kF, kBb, kC, kF, kDm, kC, kF};

    Track track(std::size(kBars) * kBar);
    // The '|' that ends a line also keeps its last step apart from the next line's first.
    track.Notes(0, kStep,
                "A4 - C5 - F5 - | E5 - D5 - A4 - | Bb4 - D5 - F5 D5 | C5 - - - . . |"
                "A4 - C5 - F5 G5 | A5 - F5 - D5 - | E5 - G5 - C5 E5 | F5 - - - . . |"
                "D5 - F5 - Bb5 - | A5 - G5 F5 C5 - | D5 - Bb4 D5 F5 - | G5 - - - E5 - |"
                "A5 - F5 - C5 - | D5 E5 F5 - A4 - | G4 - C5 - E5 G5 | F5 - - - . .",
                0.17f, kFlute);
    float start = 0;
    for (const Bar& bar : kBars) {
        track.Notes(start, kStep, bar.bass, 0.2f, kBass).Notes(start, kStep, bar.chord, 0.08f, kPluck);
        start += kBar;
    }
    // Comes last so that all the parts are echoed, 0.375 seconds late.
    return track.Echo(1.5f * kStep, 0.22f);
}

Track BattleTune() {
    constexpr float kStep = 0.2f;
    constexpr float kBar = 8 * kStep;
    constexpr Bar kEm{"E2 E2 E3 E2 E2 E3 E2 B2", ". G4 . B4 . G4 E4 B4"},
        kC{"C2 C2 C3 C2 C2 C3 C2 G2", ". G4 . C5 . G4 E4 C5"};
    constexpr Bar kD{"D2 D2 D3 D2 D2 D3 D2 A2", ". F#4 . A4 . F#4 D4 A4"},
        kB{"B1 B1 B2 B1 B1 B2 B1 F#2", ". F#4 . B4 . F#4 D#4 B4"};
    constexpr Bar kBars[] = {kEm, kEm, kC, kD, kEm, kC, kD, kB};

    // Eight bars of 1.6 seconds make 12.8.
    Track track(std::size(kBars) * kBar);
    track.Notes(0, kStep,
                "E5 - - B4 E5 F#5 G5 - | F#5 E5 D5 E5 - - B4 - | C5 - E5 - G5 - E5 G5 | A5 - - F#5 D5 - . . |"
                "B5 - - G5 E5 - G5 B5 | C6 - B5 G5 E5 - G5 - | A5 - F#5 A5 D5 - E5 F#5 | D#5 - F#5 - B4 - . .",
                0.12f, kHorn);
    float start = 0;
    for (const Bar& bar : kBars) {
        track.Notes(start, kStep, bar.bass, 0.22f, kBass).Notes(start, kStep, bar.chord, 0.07f, kPluck);
        // A step lasts 0.2 seconds, so none of these hits runs into the next step.
        for (const int step : {0, 3, 4}) track.Tone(start + step * kStep, 0.16f, {140, 45}, 0.4f, kThud);
        for (const int step : {2, 6}) track.Noise(start + step * kStep, 0.16f, {6000, 2500}, 0.25f);
        for (const int step : {1, 3, 5, 7}) track.Noise(start + step * kStep, 0.04f, {9000, 9000}, 0.07f);
        start += kBar;
    }
    return track.Echo(1.5f * kStep, 0.12f);
}

}  // namespace

void AddMusic(Output& output) {
    TownTune().Write(output.PathOf("bgm_town:bgm_town.wav"));
    BattleTune().Write(output.PathOf("bgm_battle:bgm_battle.wav"));
}

}  // namespace rivod::art
