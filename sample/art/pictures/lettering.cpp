/*
 * Draws the digits, the plus and minus signs and the logo as thick strokes along hand-placed
 * lines, so no font is involved. AddLettering adds the digits and signs to "art_icons:" and stores
 * the logo twice, for the interface and for the built-in sprites.
 */
#include "pictures/pictures.h"

namespace rivod::art {

namespace {

// The position in the list is the digit's value, and AddLettering reads entries 0 to 9. The lines
// stay between about y = 9 and 43, which leaves room for the stroke and its ink on a canvas 52
// high.
constexpr const char* kDigitStrokes[] = {"M18 9 C31 9 31 43 18 43 C5 43 5 9 18 9Z",
                                         "M11 16 L20 9 L20 43",
                                         "M9 16 C11 6 27 7 27 18 C27 27 14 33 9 43 L28 43",
                                         "M9 13 C16 4 34 14 17 25 C36 29 24 52 8 39",
                                         "M23 43 L23 9 L7 33 L29 33",
                                         "M26 9 L12 9 L10 24 C32 16 34 52 9 41",
                                         "M24 9 C12 11 8 24 8 32 C8 47 28 47 28 33 C28 21 13 21 9 30",
                                         "M8 9 L28 9 L15 43",
                                         "M18 24 C6 21 8 9 18 9 C28 9 30 21 18 24 C4 28 6 43 18 43 C30 43 32 28 18 24Z",
                                         "M12 43 C24 41 28 28 28 20 C28 5 8 5 8 19 C8 31 23 31 27 22"};

Picture Digit(const Path& strokes) {
    return Picture(36, 52).InkedStroke(strokes, 7, Paint(kWhite, 0xe8e8e8));
}

Picture Logo() {
    const Path capitals =
        "M58 168 L58 62 L88 62 C132 62 132 118 88 118 L60 118 M92 120 L124 168 "
        "M176 62 L176 168 M224 62 L262 168 L300 62";
    const Path smalls = Circle(342, 138, 30) + Circle(432, 138, 30) + "M463 62 L463 168";
    const Path word = capitals + smalls;
    // The small leaf is scaled first, so its turning point is in shrunken coordinates: the stem
    // end (20, 76) * 0.36 is about (7, 27). Turning there keeps both leaves together at the stalk.
    const Path sprout = Path(kLeafShape).Scaled(0.56f).Moved(336, 48) +
                        Path(kLeafShape).Scaled(0.36f).Turned(-85, {7, 27}).Moved(334, 62);

    // The strokes go from wide to narrow, and each leaves a rim of the one before: (56 - 42) / 2 =
    // 7 pixels of cream, then (42 - 30) / 2 = 6 of ink. The copies moved down by 6 give the
    // letters their thickness.
    return Picture(520, 220)
        .Stroke(word.Moved(0, 12), 58, kBlack.Alpha(0.2f))
        .Stroke(word + word.Moved(0, 6), 56, kCream)
        .Stroke(sprout, 18, kCream)
        .Stroke(word + word.Moved(0, 6), 42, kInk)
        .Inked(sprout, Lit(kGreen), 4)
        .Stroke("M343 104 Q343 86 366 70", 4, kInk)
        .Stroke(word.Moved(0, 6), 30, kOrange.Darker(0.25f))
        .Stroke(word, 30, Paint(kGold.Lighter(0.45f), kOrange))
        .Stroke("M52 60 L52 84 M170 60 L170 84 M218 61 L225 81 M457 60 L457 84", 5, kWhite.Alpha(0.75f))
        .Inked(Star(30, 30, 20, 7, 4) + Star(502, 186, 13, 5, 4), kCream, 2.5f, kGold);
}

}  // namespace

void AddLettering(Output& output) {
    for (int digit = 0; digit < 10; ++digit) {
        output.AddSprite("art_icons:digit_" + std::to_string(digit), Digit(kDigitStrokes[digit]));
    }
    output.AddSprite("art_icons:digit_minus", Digit("M9 27 L27 27"));
    output.AddSprite("art_icons:digit_plus", Digit("M8 27 L28 27 M18 17 L18 37"));

    // Drawn once and added twice, so both copies are the same picture.
    const Picture logo = Logo();
    output.AddSprite("art_ui:logo", logo);
    output.AddSprite("builtin:Sprites/logo", logo);
}

}  // namespace rivod::art
