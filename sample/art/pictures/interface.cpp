/*
 * Draws the panels, buttons, bars, cards and other interface parts, and adds them to the output
 * under "art_ui:" names. Shapes that come in several colours or sizes have a function with
 * parameters, while simpler ones are drawn where they are added. The local add function in
 * AddInterfaceSprites also stores a second copy under "builtin:Sprites/" when the name is in
 * kBuiltIn. Depth comes from stacking: a shadow, then a darker body, then a lighter face that is a
 * few pixels shorter.
 */
#include <set>

#include "pictures/pictures.h"

namespace rivod::art {

namespace {

/// The launcher's panels are shown before any bundle is loaded, so these go into the package too.
const std::set<std::string> kBuiltIn = {"panel",       "panel_dark",  "inset",      "ribbon",       "button_green",
                                        "button_blue", "button_gold", "button_red", "button_close", "bar_back",
                                        "bar_fill",    "spinner",     "white"};

constexpr Color kShadow = kBlack.Alpha(0.22f);
constexpr Color kTrough = 0x5c4634;

// The body ends at y = 89 and its lighter face at 86, which leaves a 3 pixel lip below. Inside it
// is the other way round: the cream starts 3 pixels below the parchment's top, so the middle looks
// sunk.
Picture Panel() {
    return Picture(96, 96)
        .Fill(RoundRect(1, 6, 94, 90, 25), kShadow)
        .Inked(RoundRect(4, 3, 88, 86, 21), kWood.Darker(0.2f), 2.5f)
        .Fill(RoundRect(4, 3, 88, 83, 21), kWood.Lighter(0.15f))
        .Inked(RoundRect(11, 10, 74, 70, 15), kParchment, 1.5f, kBark)
        .Fill(RoundRect(11, 13, 74, 67, 15), kCream);
}

Picture DarkPanel() {
    return Picture(96, 96)
        .Fill(RoundRect(1, 1, 94, 94, 20), kNight.Alpha(0.86f))
        .Stroke(RoundRect(5, 5, 86, 86, 16), 1.5f, kCream.Alpha(0.3f));
}

// The floor starts 3 pixels lower than the body but ends at the same line, size - 2, so the mixed
// colour shows only as a shadow under the top edge. For size 64 the band runs from y = 2 to 5 and
// the floor from 5 to 62.
Picture Sunken(int size, float radius, Color floor, Color edge) {
    return Picture(size, size)
        .Inked(RoundRect(2, 2, size - 4, size - 4, radius), floor.Mix(edge, 0.35f), 2, edge)
        .Fill(RoundRect(2, 5, size - 4, size - 7, radius), floor);
}

Picture Row() {
    return Picture(64, 64)
        .Fill(RoundRect(1, 2, 62, 62, 14), kParchment.Darker(0.16f))
        .Inked(RoundRect(2.5f, 2, 59, 58, 12.5f), Color(0xfffdf5), 1.5f, kParchment.Darker(0.16f));
}

// Only the left half of the tails and folds is spelled out. Twinned(96) supplies the right half,
// 96 being the middle of the 192 pixel canvas. The band is inked after them so that it covers
// their inner ends.
Picture Ribbon() {
    const Path tails = Path("M40 18 L4 18 L15 38 L4 58 L40 58Z").Twinned(96);
    return Picture(192, 64)
        .Inked(tails, kRed.Darker(0.22f), 2.5f)
        .Fill(Path("M26 50 L40 50 L40 58Z").Twinned(96), kRed.Darker(0.55f))
        .Inked(RoundRect(26, 4, 140, 46, 7), Paint(kRed.Lighter(0.15f), kRed), 2.5f)
        .Stroke("M34 9 L158 9 M34 45 L158 45", 1.5f, kGold.Alpha(0.8f));
}

// One colour gives the edge, side and face. The face ends at y = 54 and the body at 59, and those
// 5 pixels are the button's visible side.
Picture Button(Color color) {
    return Picture(64, 64)
        .Fill(RoundRect(1, 8, 62, 56, 18), kShadow)
        .Inked(RoundRect(3, 3, 58, 56, 15), color.Darker(0.25f), 2, color.Darker(0.6f))
        .Fill(RoundRect(3, 3, 58, 51, 15), Paint(color.Lighter(0.18f), color))
        .Stroke("M9 15 Q10 8 18 7.5 L46 7.5 Q54 8 55 15", 2.5f, kWhite.Alpha(0.45f));
}

// The offsets are tied together for different sizes. The shadow's lowest point is middle + 1.5 +
// radius + 2.5, which is exactly size. Body and face share their top at y = 3, and the face ends 4
// pixels above the body's bottom. The shine's radius is middle - 8.5, so a disc has to be more
// than 17 pixels wide.
Picture Disc(int size, Color color) {
    const float middle = size / 2.f;
    const float radius = middle - 4;
    return Picture(size, size)
        .Fill(Circle(middle, middle + 1.5f, radius + 2.5f), kShadow)
        .Inked(Circle(middle, middle - 1, radius), color.Darker(0.25f), 2, color.Darker(0.6f))
        .Fill(Ellipse(middle, middle - 3, radius - 0.5f, radius - 2), Paint(color.Lighter(0.2f), color))
        .Stroke(Arc(middle, middle - 1, radius - 4.5f, -60, -10), 2.5f, kWhite.Alpha(0.55f));
}

// The shape is 80 tall on a canvas of 56, so its lower corners and bottom edge fall outside and
// the tab stays open below. A smaller top makes a taller tab.
Picture Tab(Color color, float top) {
    return Picture(64, 56)
        .Inked(RoundRect(3, top, 58, 80, 14), color, 2.5f)
        .Stroke(Path("M9 10 Q10 5 18 5 L46 5 Q54 5 55 10").Moved(0, top), 2.5f, kWhite.Alpha(0.4f));
}

Picture Arrow(float degrees) {
    // The triangle points up before it is turned, and a positive angle turns it clockwise: 90
    // gives the arrow that points right.
    const Path shape = Path("M24 11 L39 33 L9 33Z").Turned(degrees, {24, 24});
    // The wide stroke rounds the corners and the fill closes the middle, which a stroke alone
    // would leave open.
    return Picture(48, 48).InkedStroke(shape, 7, Lit(kGold), 2.5f).Fill(shape, Lit(kGold));
}

Picture JoystickBase() {
    Picture picture(200, 200);
    picture.Fill(Circle(100, 100, 88), kNight.Alpha(0.35f)).Stroke(Circle(100, 100, 88), 4, kWhite.Alpha(0.75f));
    // One chevron at the top is turned about the centre, so the four directions can't drift apart.
    for (const float degrees : {0, 90, 180, 270}) {
        picture.Stroke(Path("M90 38 L100 28 L110 38").Turned(degrees, {100, 100}), 5, kWhite.Alpha(0.7f));
    }
    return picture;
}

Picture Card(Color frame, Paint face) {
    return Picture(140, 190)
        .Fill(RoundRect(1, 6, 138, 184, 17), kShadow)
        .Inked(RoundRect(4, 3, 132, 180, 14), Lit(frame), 2.5f)
        .Inked(RoundRect(12, 11, 116, 164, 8), face, 1.5f, frame.Darker(0.4f));
}

Picture Spinner() {
    constexpr int kDots = 10;
    Picture picture(72, 72);
    // Counting starts at 1 because 0 and 360 degrees are the same place. The first dot sits at 36
    // degrees with radius 3.35 and alpha 0.28. The tenth is at the top with radius 6.5 and full
    // alpha.
    for (int i = 1; i <= kDots; ++i) {
        const float share = static_cast<float>(i) / kDots;
        picture.Fill(Circle(36, 8, 3 + 3.5f * share).Turned(360 * share, {36, 36}), kWhite.Alpha(0.2f + 0.8f * share));
    }
    return picture;
}

Picture Hand() {
    // Neighbouring fingers overlap by 2 pixels and join into one shape, so the short ink lines
    // below are what tells them apart. The cuff comes last to cover the bottom of the palm.
    const Path glove = RoundRect(24, 4, 14, 50, 7) + RoundRect(36, 28, 12, 26, 6) + RoundRect(46, 32, 11, 24, 5.5f) +
                       RoundRect(55, 37, 11, 24, 5.5f) + RoundRect(22, 42, 44, 32, 14) +
                       RoundRect(14, 38, 13, 32, 6.5f).Turned(-35, {20, 54});
    return Picture(72, 88)
        .Inked(glove, Paint(kWhite, kCream))
        .Stroke("M38 36 L38 46 M47.5 38 L47.5 47 M56.5 42 L56.5 49", 2, kInk)
        .Inked(RoundRect(27, 72, 35, 11, 4), Lit(kBlue));
}

}  // namespace

void AddInterfaceSprites(Output& output) {
    const auto add = [&](const std::string& name, const Picture& picture, Border border = {}) {
        output.AddSprite("art_ui:" + name, picture, border);
        // The match is by exact name. Renaming a sprite below without changing the set drops its
        // built-in copy with no error.
        if (kBuiltIn.contains(name)) output.AddSprite("builtin:Sprites/" + name, picture, border);
    };

    // Borders are chosen to hold the rounded corners. Here the shadow's corner ends at 1 + 25 =
    // 26, inside the 32. Raising a radius may call for a wider border too.
    add("panel", Panel(), {32, 32});
    add("panel_dark", DarkPanel(), {32, 32});
    add("inset", Sunken(64, 13, kParchment, kParchment.Darker(0.14f)), {20, 20});
    add("slot", Sunken(64, 12, kParchment.Lighter(0.3f), kWood), {20, 20});
    add("slot_selected", Picture(64, 64).InkedStroke(RoundRect(4, 4, 56, 56, 12), 4, kGold, 1.5f, kOrange), {20, 20});
    add("row", Row(), {20, 20});
    // The border is horizontal only, and its 56 pixels take in the tail and the fold, which end at
    // x = 40.
    add("ribbon", Ribbon(), {56, 0});
    add("field", Sunken(48, 10, kWhite, kWood), {16, 16});

    // The names are joined to "button_", and the results for green, blue, gold and red are also in
    // kBuiltIn.
    const std::pair<const char*, Color> buttons[] = {{"green", kGreen}, {"blue", kBlue},    {"gold", 0xf7ac2e},
                                                     {"red", kRed},     {"gray", 0xa39e9a}, {"white", kWhite}};
    for (const auto& [name, color] : buttons) add(std::string("button_") + name, Button(color), {22, 22});
    add("button_round", Disc(80, kWhite));
    // The cross is centred on y = 26 and not 28, because a disc's body and face sit above the
    // middle of the canvas to make room for the shadow.
    add("button_close", Disc(56, kRed).Stroke("M20 18 L36 34 M36 18 L20 34", 6, kWhite));
    add("tab_on", Tab(kCream, 3), {20, 20});
    add("tab_off", Tab(kWood.Lighter(0.35f), 7), {20, 20});

    add("bar_back", Picture(32, 24).Inked(RoundRect(2, 2, 28, 20, 9), Paint(kInk, kTrough), 2, kInk), {11, 11});
    // The light part stops at 20 of 24 pixels and leaves a darker strip below.
    add("bar_fill",
        Picture(32, 24)
            .Fill(RoundRect(0, 0, 32, 24, 11), Color(0xd0d0d0))
            .Fill(RoundRect(0, 0, 32, 20, 10), Paint(kWhite, 0xf0f0f0)),
        {11, 11});
    add("knob", Disc(40, kGold));
    add("toggle_box", Sunken(40, 9, kWhite, kWood));
    add("toggle_check", Picture(40, 40).InkedStroke("M10 20 L18 28 L32 10", 6, Lit(kGreen), 2, kGreen.Darker(0.55f)));
    add("radio_box", Picture(40, 40).Inked(Circle(20, 20, 17), Paint(kParchment, kWhite), 2, kWood));
    add("radio_dot", Picture(40, 40).Inked(Circle(20, 20, 9), Lit(kGreen), 2, kGreen.Darker(0.55f)));

    add("arrow_up", Arrow(0));
    add("arrow_right", Arrow(90));
    add("arrow_down", Arrow(180));
    add("arrow_left", Arrow(270));
    add("dot_on", Picture(20, 20).Inked(Circle(10, 10, 7), Lit(kGold), 2));
    add("dot_off", Picture(20, 20).Inked(Circle(10, 10, 5.5f), kParchment, 1.5f, kWood));
    add("badge", Picture(28, 28).Inked(Circle(14, 14, 11), Lit(kRed), 2, kWhite));
    // Only the first entry names std::pair. The list's type is deduced from it, so whichever entry
    // comes first must keep the name.
    for (const auto& [name, color] :
         {std::pair{"lamp_green", kGreen}, {"lamp_red", kRed}, {"lamp_gold", kGold}, {"lamp_gray", kStone}}) {
        add(name, Picture(32, 32).Inked(Circle(16, 16, 12), Lit(color), 2));
    }

    add("joystick_base", JoystickBase());
    add("joystick_knob", Disc(88, kCream).Stroke(Circle(44, 41, 18), 3, kParchment.Darker(0.1f)));
    // Canvas, centre and radius match JoystickBase, so the two line up when laid on each other.
    // The arc spans 28 degrees to both sides of straight up, under the arrowhead.
    add("joystick_pointer",
        Picture(200, 200).Stroke(Arc(100, 100, 88, -28, 28), 6, kGold).Fill("M100 0 L112 12 L88 12Z", kGold));

    add("card", Card(kGold, {kIce.Lighter(0.4f), kCream}).Fill(RoundRect(16, 135, 108, 36, 6), kParchment));
    // Ring and star are centred on (70, 93), the middle of the face that Card draws: 12 + 116 / 2
    // and 11 + 164 / 2.
    add("card_back", Card(kGold, {kBlue.Darker(0.25f), kPurple.Darker(0.35f)})
                         .Stroke(Circle(70, 93, 40), 3, kGold)
                         .Fill(Star(70, 93, 33, 11, 4), Lit(kGold)));
    add("bubble", Picture(64, 64).Inked(RoundRect(2, 2, 60, 60, 18), kWhite, 2), {22, 22});
    // The fill reaches y = 0, but the ink starts at y = 3 and leaves the top open, so no line is
    // drawn where the tail meets a bubble.
    add("bubble_tail",
        Picture(28, 20).Fill("M2 0 L26 0 L25 3 L14 17 L3 3Z", kWhite).Stroke("M2 3 L14 17 L26 3", 2, kInk));
    add("spinner", Spinner());
    add("hand", Hand());

    add("white", Picture(8, 8).Shade([](float, float) { return kWhite; }));
    add("rounded", Picture(48, 48).Fill(RoundRect(0, 0, 48, 48, 14), kWhite), {16, 16});
    add("circle", Picture(128, 128).Fill(Circle(64, 64, 63), kWhite));
    // A width of 12 around radius 57 reaches from 51 to 63, so the outer edge matches that of
    // "circle".
    add("ring", Picture(128, 128).Stroke(Circle(64, 64, 57), 12, kWhite));
    // Squaring v keeps the fade faint for longer: at v = 0.5 the alpha is 0.25.
    add("fade", Picture(8, 64).Shade([](float, float v) { return kWhite.Alpha(v * v); }));
}

}  // namespace rivod::art
