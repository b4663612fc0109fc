/*
 * Draws a set of emoji, one per cell, and packs them into a single square atlas. Faces start from
 * a shared inked disc and get their features on top, mostly mirrored about the cell's middle at x
 * = 32. The order of the array decides where an emoji lands in the atlas.
 */
#include "pictures/pictures.h"

namespace rivod::art {

namespace {

constexpr int kCell = 64;
constexpr int kColumns = 4;
constexpr float kLine = 3.5f;

Picture Face(Color color = kGold) {
    // The disc and its edge reach 29.5 pixels from the centre, which leaves 2.5 clear on each side
    // and keeps neighbouring cells apart.
    return Picture(kCell, kCell).Inked(Circle(32, 32, 27), Lit(color), 2.5f);
}

}  // namespace

void AddEmoji(Output& output) {
    // Kept on its own for the wink, where a drawn line takes the place of the right eye.
    const Path leftEye = Ellipse(23, 26, 3.2f, 4.5f);
    const Path eyes = leftEye.Twinned(32);
    const Path shutEyes = Path("M17 27 Q22 32 27 27").Twinned(32);
    const Path smile = "M20 38 Q32 51 44 38";
    const Path frown = "M23 46 Q32 37 41 46";

    // Inserting an entry shifts the ones after it to other cells. The crying face's frown is
    // shrunk about the origin, so it is moved by 9.6 to bring its middle back: 32 * 0.7 + 9.6 =
    // 32.
    const Picture cells[] = {
        Face().Fill(eyes, kInk).Stroke(smile, kLine, kInk),
        Face()
            .Stroke(Path("M17 27 Q22 19 27 27").Twinned(32), kLine, kInk)
            .Fill("M17 35 L47 35 C46 57 18 57 17 35Z", kInk)
            .Fill(Ellipse(32, 46.5f, 7, 4), kRed),
        Face().Fill(leftEye, kInk).Stroke(smile + "M46 23 L38 27 L46 29", kLine, kInk),
        Face().Fill(Heart(21, 26, 8).Twinned(32), kRed).Stroke(smile, kLine, kInk),
        Face().Fill(eyes.Moved(0, 2), kInk).Stroke(frown, kLine, kInk),
        Face()
            .Stroke(Path("M20 32 L19 48").Twinned(32), 6, kSea)
            .Stroke(shutEyes + frown.Scaled(0.7f).Moved(9.6f, 14), kLine, kInk),
        Face(kRed).Fill(eyes.Moved(0, 4), kInk).Stroke(frown + Path("M16 19 L28 25").Twinned(32), kLine, kInk),
        Face().Fill(eyes + Ellipse(32, 44, 6, 8), kInk),
        Face()
            .Fill(Path("M11 21 L32 21 L32 25 L30 25 C29 38 13 38 11 21Z").Twinned(32), kNight)
            .Stroke("M24 44 Q36 49 43 40", kLine, kInk),
        Face()
            .Stroke(shutEyes.Moved(0, 3), kLine, kInk)
            .Fill(Circle(32, 45, 4), kInk)
            .InkedStroke("M45 7 L57 7 L45 19 L57 19", 3, kBlue, 2, kWhite),
        Picture(kCell, kCell).Inked(Heart(32, 31, 26), Lit(kRed), 2.5f),
        Picture(kCell, kCell).Inked(Star(32, 34, 28, 14), Lit(kGold), 2.5f)};

    // Texture coordinates count rows from the bottom, and the lowest row stays empty.
    Picture atlas(kColumns * kCell, kColumns * kCell);
    for (int i = 0; i < std::ssize(cells); ++i) {
        // Entry 0 lands at (0, 128) and entry 11 at (192, 0). Twelve entries fill the three rows,
        // and a thirteenth would get row -1, where Draw clips it away.
        atlas.Draw(cells[i], i % kColumns * kCell, (kColumns - 2 - i / kColumns) * kCell);
    }
    output.AddSprite("art_ui:emoji_atlas", atlas);
}

}  // namespace rivod::art
