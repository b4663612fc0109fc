/*
 * Builds the item and skill icons out of vector shapes and adds them to the output under names
 * that start with "art_icons:". A drawing function begins with the blank canvas from Icon() and
 * chains Inked, Fill and Stroke calls onto it. Later calls lie over earlier ones, so the order
 * within a chain decides what hides what. Coordinates are absolute pixels on a 96 by 96 canvas.
 * AddIcons is the way in, and a skill icon also passes through Skill, which sets its shape in a
 * round badge.
 */
#include "pictures/pictures.h"

namespace rivod::art {

namespace {

constexpr Color kShine = kWhite.Alpha(0.7f);

// The drawings rely on this size and centre themselves on (48, 48), so changing it would move them
// off centre.
Picture Icon() {
    return Picture(96, 96);
}

// The shine has radius 31 and width 3, so it covers 29.5 to 32.5 and stays on the rim between the
// circles of 25 and 35.
Picture Coin() {
    return Icon()
        .Inked(Circle(48, 48, 35), Paint(kGold.Lighter(0.3f), kGold.Mix(kOrange, 0.5f)))
        .Inked(Circle(48, 48, 25), kGold, 2.5f, kOrange)
        .Fill(Star(48, 49, 18, 8.5f), kCream)
        .Stroke(Arc(48, 48, 31, -70, -25), 3, kShine);
}

// The facets reuse the corners of the inked outline, so moving one corner means editing it in
// several strings. The lower left facet is not drawn: it is the outline's own blue showing
// through.
Picture Gem() {
    return Icon()
        .Inked("M28 18 L68 18 L86 40 L48 84 L10 40Z", kBlue)
        .Fill("M28 18 L68 18 L86 40 L10 40Z", kIce)
        .Fill("M48 18 L64 40 L32 40Z M28 18 L32 40 L10 40Z", kIce.Lighter(0.7f))
        .Fill("M32 40 L64 40 L48 84Z", kSea.Lighter(0.25f))
        .Fill("M64 40 L86 40 L48 84Z", kBlue.Darker(0.2f));
}

// Angles count from straight up, so the arc from 70 to 290 leaves out the top. Filled, it closes
// with a level line at 60 - 24 * cos(70) = 51.8, the liquid's surface. Its radius of 24 inside 28
// leaves 4 pixels of glass.
Picture Potion(Color liquid) {
    return Icon()
        .Inked(RoundRect(40, 8, 16, 14, 4), kWood)
        .Inked(Circle(48, 60, 28) + RoundRect(38, 22, 20, 20, 2) + RoundRect(34, 19, 28, 8, 4), kIce.Lighter(0.6f))
        .Fill(Arc(48, 60, 24, 70, 290), Lit(liquid))
        .Fill(Circle(55, 66, 4) + Circle(43, 73, 2.5f), kShine)
        .Stroke(Arc(48, 60, 20, -75, -40), 4, kWhite);
}

Picture Sword() {
    // The parts are drawn upright and turned about the middle. The tip may therefore start above
    // the canvas: at y = -4 it is 52 from the centre, and after the turn it lies at about y = 11.
    const auto tilted = [](const Path& path) { return path.Turned(45, {48, 48}); };
    return Icon()
        .Inked(tilted("M48 -4 L57 8 L57 64 L39 64 L39 8Z"), kSteel.Lighter(0.6f))
        .Fill(tilted("M48 -4 L57 8 L57 64 L48 64Z"), kSteel.Darker(0.08f))
        .Inked(tilted(RoundRect(44, 68, 8, 20, 2)), kBark)
        .Inked(tilted(RoundRect(29, 62, 38, 8, 4) + Circle(48, 90, 6)), Lit(kGold));
}

Picture Shield() {
    const Path shape = "M48 10 Q64 20 81 19 C82 54 72 76 48 88 C24 76 14 54 15 19 Q32 20 48 10Z";
    return Icon()
        .Inked(shape, Lit(kSteel))
        .Fill(shape.Scaled(0.78f).Moved(10.5f, 10.5f), Paint(kBlue, kBlue.Darker(0.25f)))
        .Fill(Star(48, 47, 17, 8), kGold);
}

Picture Key() {
    return Icon().InkedStroke(Circle(32, 32, 15) + "M43 43 L78 78 M76 76 L67 85 M64 64 L56 72", 9, Lit(kGold));
}

// The rollers come after the sheet and its lines because they have to cover the sheet's top and
// bottom edges.
Picture Scroll() {
    return Icon()
        .Inked(RoundRect(22, 18, 52, 60, 2), kCream)
        .Stroke("M32 37 L64 37 M32 47 L64 47 M32 57 L48 57", 3, kWood)
        .Inked(RoundRect(15, 12, 66, 14, 7) + RoundRect(15, 70, 66, 14, 7), kParchment)
        .Inked(Circle(64, 66, 8), Lit(kRed), 2);
}

Picture Egg() {
    const Path shape = "M48 9 C66 9 79 40 79 58 C79 77 65 87 48 87 C31 87 17 77 17 58 C17 40 30 9 48 9Z";
    // The spots get a picture of their own so that the crop cuts only them. The one at x = 27
    // reaches x = 16, past the shell's left edge at 17.
    const Picture spots =
        Icon().Fill(Circle(58, 30, 8) + Circle(27, 52, 11) + Circle(62, 66, 12) + Circle(36, 80, 6), kTeal).Crop(shape);
    return Icon().Inked(shape, Paint(kWhite, kParchment)).Draw(spots);
}

Picture Apple() {
    return Icon()
        .InkedStroke("M48 32 Q47 20 42 12", 3, kBark, 2)
        .Inked("M48 31 C70 16 90 36 81 62 C74 84 60 89 48 83 C36 89 22 84 15 62 C6 36 26 16 48 31Z", Lit(kRed))
        .Inked(Path(kLeafShape).Scaled(0.3f).Moved(47, 3), Lit(kGreen), 2.5f)
        .Stroke("M23 50 Q23 39 32 36", 4, kShine);
}

Picture Orb() {
    return Icon()
        .Inked(Circle(48, 43, 32), Paint(kPurple.Darker(0.2f), kPink))
        .Inked("M30 70 L66 70 L73 86 L23 86Z", Lit(kGold))
        .Fill(Star(52, 44, 16, 5, 4) + Star(34, 52, 6, 2, 4), kWhite)
        .Stroke(Arc(48, 43, 25, -70, -25), 4, kShine);
}

/// `shape` is drawn for the whole icon, and shrunk to fit the badge.
Picture Skill(Color color, const Path& shape, const Path& detail = {}) {
    // Brings a 96 pixel shape to about 63 pixels around the middle: 48 * 0.66 + 16.3 = 48. The
    // inner disc has radius 37, so a shape that fills the corners of its square would stick out.
    const auto shrunk = [](const Path& path) { return path.Scaled(0.66f).Moved(16.3f, 16); };
    return Icon()
        .Inked(Circle(48, 48, 44), Lit(kGold), 2.5f)
        .Inked(Circle(48, 48, 37), Paint(color, color.Darker(0.35f)), 1.5f)
        .Inked(shrunk(shape), Paint(kWhite, color.Lighter(0.6f)), 2, color.Darker(0.45f))
        .Stroke(shrunk(detail), 3, color);
}

}  // namespace

void AddIcons(Output& output) {
    const auto add = [&](const std::string& name, const Picture& icon) { output.AddSprite("art_icons:" + name, icon); };

    add("item_coin", Coin());
    add("item_gem", Gem());
    add("item_potion", Potion(kRed));
    add("item_elixir", Potion(kBlue));
    add("item_sword", Sword());
    add("item_shield", Shield());
    add("item_key", Key());
    add("item_scroll", Scroll());
    add("item_egg", Egg());
    add("item_apple", Apple());
    add("item_orb", Orb());
    add("item_star", Icon().Inked(Star(48, 51, 41, 21), Lit(kGold)).Stroke("M26 42 L40 39 L46 26", 3, kShine));
    add("item_heart", Icon().Inked(Heart(48, 47, 38), Lit(kRed)).Stroke("M20 40 Q20 27 31 25", 4, kShine));

    add("skill_fire", Skill(kRed, kFlameShape, "M38 70 Q48 82 60 68"));
    add("skill_water", Skill(kBlue, kDropShape, Arc(48, 61, 17, 100, 170)));
    add("skill_leaf", Skill(kGreen, kLeafShape, "M22 74 Q44 46 66 30"));
    add("skill_bolt", Skill(kPurple, "M58 4 L20 54 L44 54 L36 92 L76 38 L51 38Z"));
    add("skill_slash", Skill(kOrange, Path(kSlashShape) + Path(kSlashShape).Scaled(0.62f).Moved(2, 4)));
    // Both bars are centred on 48 (35 + 13 and 12 + 36), which makes an even cross.
    add("skill_heal", Skill(kTeal, RoundRect(35, 12, 26, 72, 7) + RoundRect(12, 35, 72, 26, 7)));
}

}  // namespace rivod::art
