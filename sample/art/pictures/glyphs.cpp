/*
 * Draws the white interface glyphs on 48 by 48 pictures, from a filled path, a set of stroked
 * lines or both.
 */
#include "pictures/pictures.h"

namespace rivod::art {

namespace {

Path GearTeeth() {
    Path teeth;
    // Makes eight copies of the tooth at the top, 45 degrees apart about the glyph's centre.
    for (int degrees = 0; degrees < 360; degrees += 45)
        teeth = teeth + RoundRect(20, 4, 8, 9, 2).Turned(degrees, {24, 24});
    return teeth;
}

}  // namespace

void AddGlyphs(Output& output) {
    // Filled shapes are stroked too, which rounds their corners.
    const auto add = [&](const std::string& name, const Path& filled, const Path& lines = {}, float width = 4) {
        // The stroke of 2 also makes a filled shape one pixel larger all round. Either path may be
        // empty, and then it adds nothing.
        Picture picture(48, 48);
        output.AddSprite("art_ui:glyph_" + name,
                         picture.Fill(filled, kWhite).Stroke(filled, 2, kWhite).Stroke(lines, width, kWhite));
    };

    add("menu", {}, "M10 13 L38 13 M10 24 L38 24 M10 35 L38 35", 6);
    // The ring covers radii 6.5 to 15.5 and the teeth start at 11, so they join it and the hole in
    // the middle stays open.
    add("gear", GearTeeth(), Circle(24, 24, 11), 9);
    add("bag", "M11 19 L37 19 L41 38 Q41 42 37 42 L11 42 Q7 42 7 38Z", "M17 19 C15 3 33 3 31 19");
    add("chat", RoundRect(6, 8, 36, 26, 10) + "M14 30 L26 30 L12 42Z");
    add("home", "M24 6 L43 24 L37 24 L37 41 L29 41 L29 29 L19 29 L19 41 L11 41 L11 24 L5 24Z");
    add("map", "M6 12 L15 8 L15 36 L6 40Z M19.5 8 L28.5 12 L28.5 40 L19.5 36Z M33 12 L42 8 L42 36 L33 40Z");
    add("sword", "M41 7 L40 15 L22 32 L16 26 L33 8Z", "M11 24 L24 37 M17 31 L8 40", 5);
    add("back", {}, "M22 10 L9 24 L22 38 M10 24 L40 24", 7);
    add("plus", {}, "M24 9 L24 39 M9 24 L39 24", 8);
    add("lock", RoundRect(10, 22, 28, 20, 4), "M16 22 L16 15 C16 4 32 4 32 15 L32 22", 5);
    // The angles are centred on 90 degrees, which points right, so the two waves leave the speaker
    // on that side.
    add("sound", "M6 18 L14 18 L24 9 L24 39 L14 30 L6 30Z", Arc(24, 24, 10, 50, 130) + Arc(24, 24, 18, 45, 135));
    add("star", Star(24, 25.5f, 20, 9.5f));
}

}  // namespace rivod::art
