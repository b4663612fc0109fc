/*
 * Builds props by adding simple solids, each prop round its own origin so that a caller can place
 * it. Most come back as a single Mesh; Chest and Scarecrow return a Model because they have a
 * separate named node. Decking is shared by Bridge and Dock, and Hull by Boat and Airship. A
 * modifier such as Twinned or Ringed acts on just the expression it is called on, so the brackets
 * decide which solids are copied.
 */
#include "models/world.h"

namespace rivod::art {

namespace {

/// Boards across x, one after another along z, their tops at y = 0.
Mesh Decking(float width, float length) {
    // Distance from one board to the next. Each board is drawn 0.04 narrower, which leaves the
    // gaps.
    constexpr float kBoard = 0.5f;
    Mesh deck;
    // A length of 6 gives 12 boards, centred from z = -2.75 to 2.75. A length that is no multiple
    // of 0.5 gets one more whole board, which overhangs the +z end.
    for (int i = 0; i < length / kBoard; ++i) {
        // The shade repeats every three boards: 0, 0.07, 0.14.
        deck += Box({width, 0.12f, kBoard - 0.04f}, kWood.Lighter(0.07f * (i * 7 % 3)))
                    .At(0, -0.06f, (i + 0.5f) * kBoard - length / 2);
    }
    return deck;
}

Mesh Hull() {
    // Stretches the round bowl into a boat and lifts its ends, using z from before the stretch: a
    // point at y = 0.8, z = 1 rises by 0.2 and moves to z = 2.4. It is applied to the sum, so
    // hull, rim and deck bend together and stay joined.
    const auto pointed = [](Vec3 p) { return Vec3(p.x, p.y + 0.25f * p.z * p.z * p.y, 2.4f * p.z); };
    return (Lathe({{0, -0.2f}, {0.6f, -0.15f}, {0.95f, 0.55f}}, kWood, 10) +
            Lathe({{0.95f, 0.55f}, {1.05f, 0.85f}, {0.9f, 0.85f}, {0.85f, 0.6f}}, kRed, 10) +
            Lathe({{0.85f, 0.6f}, {0, 0.6f}}, kSand, 10))
        .Mapped(pointed);
}

}  // namespace

Mesh Fence() {
    // Pickets stand at x = -0.75, -0.25, 0.25 and 0.75, a quarter from each end of the rails, so
    // fences set 2 apart keep an even spacing.
    const Mesh picket = Prism({{-0.1f, 0}, {0.1f, 0}, {0.1f, 0.85f}, {0, 1}, {-0.1f, 0.85f}}, 0.07f, kCream);
    return picket.At(-0.75f, 0, 0.05f).Repeated(4, {0.5f, 0, 0}) +
           Box({2, 0.1f, 0.07f}, kWood).At(0, 0.3f, -0.02f).Repeated(2, {0, 0.38f, 0});
}

Mesh Bridge() {
    // Five posts stand 1.4 apart, and the four rail pieces are centred between them.
    const Mesh rail = Block({0.16f, 0.9f, 0.16f}, kBark).At(1.4f, 0, -2.8f).Repeated(5, {0, 0, 1.4f}) +
                      Box({0.12f, 0.12f, 1.4f}, kRed).At(1.4f, 0.75f, -2.1f).Repeated(4, {0, 0, 1.4f});
    // Arches the flat bridge as a whole: the middle rises by 0.5 and the ends at z = 3 or -3 by
    // just 0.05, so the posts stay on the boards.
    return (Decking(3, 6) + rail.Twinned()).Mapped([](Vec3 p) { return p + Vec3(0, 0.5f - 0.05f * p.z * p.z, 0); });
}

Mesh Dock() {
    return Decking(2.2f, 6).At(0, 0.05f, 0) +
           Cylinder(0.14f, 2, kBark, 6).At(1.1f, -1.6f, -2.7f).Repeated(3, {0, 0, 2.7f}).Twinned();
}

Model Chest() {
    // Overshoots and settles: for -100 the lid reaches -112 at t = 0.7 and returns to -100 at t =
    // 1. The inner function outlives this call and therefore has to copy `angle`. An angle of 0
    // gives a still pose.
    const auto swing = [](float angle) {
        return [=](float t) {
            return Pose{{"Lid", {.angles = {angle * Keyed(t, {{0, 0}, {0.7f, 1.12f}, {1, 1}}), 0, 0}}}};
        };
    };
    // `grown` makes the gold bands slightly wider and higher than the lid they wrap, so they stand
    // out from it. The quarter turn lays `width` along x.
    const auto vault = [](float width, float grown, Color color) {
        return ArchSlab(0.7f + grown, 0.36f + grown / 2, width, color).Turned(0, 90, 0).At(0, 0.46f, 0);
    };
    Model chest("Chest", Block({1, 0.45f, 0.7f}, kWood) +
                             Block({0.12f, 0.455f, 0.75f}, kGold).At(0.33f, 0, 0).Twinned() +
                             Ball({0.42f, 0.14f, 0.28f}, kGold).Mottled(0.2f).At(0, 0.44f, 0));
    // The point is the upper back edge of the box, where the lid hinges. The name has to match the
    // one in the pose, and the mesh is given in the chest's coordinates, not relative to the
    // hinge.
    chest.nodes.push_back({"Lid",
                           "",
                           {0, 0.46f, -0.35f},
                           vault(1, 0, kRed.Darker(0.1f)) + vault(0.12f, 0.05f, kGold).At(0.33f, 0, 0).Twinned() +
                               Box({0.16f, 0.2f, 0.06f}, kGold).At(0, 0.45f, 0.37f)});
    chest.clips = {{"Closed", 0.1f, "Loop", swing(0)}, {"Open", 0.6f, "Clamp", swing(-100)}};
    return chest;
}

Mesh Barrel() {
    // The profile ends at 0.96 in the middle, which sinks the lid 0.04 below the rim.
    return Lathe({{0.34f, 0}, {0.44f, 0.3f}, {0.44f, 0.7f}, {0.34f, 1}, {0, 0.96f}}, kWood, 10) +
           Cylinder(0.455f, 0.08f, kInk, 10).At(0, 0.25f, 0).Repeated(2, {0, 0.42f, 0});
}

Mesh Crate() {
    // One side carries a post at just one of its corners; the four turned copies then fill the
    // four corners without doubling any.
    const Mesh side = Box({1, 0.13f, 0.06f}, kWood).At(0, 0.065f, 0.47f).Repeated(2, {0, 0.87f, 0}) +
                      Box({1.15f, 0.12f, 0.04f}, kWood).Turned(0, 0, 45).At(0, 0.5f, 0.47f) +
                      Block({0.13f, 1.01f, 0.13f}, kBark).At(0.445f, 0, 0.445f);
    return Block({0.92f, 0.96f, 0.92f}, kDirt) + side.Ringed(4);
}

Mesh Bench() {
    return Box({1.8f, 0.09f, 0.5f}, kWood).At(0, 0.45f, 0) + Box({1.8f, 0.3f, 0.07f}, kWood).At(0, 0.82f, -0.24f) +
           (Block({0.12f, 0.42f, 0.42f}, kBark) + Block({0.1f, 0.95f, 0.08f}, kBark).At(0, 0, -0.3f))
               .At(0.7f, 0, 0)
               .Twinned();
}

Mesh Lamp() {
    const Color iron = kNight.Lighter(0.12f);
    return Lathe({{0.22f, 0}, {0.16f, 0.3f}, {0.06f, 0.45f}, {0.05f, 2.1f}, {0.2f, 2.2f}, {0, 2.2f}}, iron, 6) +
           Lathe({{0.18f, 2.2f}, {0.27f, 2.62f}}, kGold.Lighter(0.45f), 4) + Cone(0.38f, 0.3f, iron, 4).At(0, 2.62f, 0);
}

Mesh Signpost() {
    const Mesh board =
        Prism({{-0.4f, -0.14f}, {0.45f, -0.14f}, {0.62f, 0}, {0.45f, 0.14f}, {-0.4f, 0.14f}}, 0.06f, kDirt);
    // The lower board is mirrored before it is tilted, so it points to -x and has its own slope.
    return Block({0.13f, 1.8f, 0.13f}, kBark) + board.Turned(0, 0, 5).At(0, 1.5f, 0.09f) +
           board.Mirrored().Turned(0, 0, 4).At(0, 1.12f, 0.09f);
}

Mesh Banner(Color cloth) {
    // The emblem is thicker than the cloth at the same depth, and so stands out from it.
    return Cylinder(0.05f, 3, kBark, 5) + Ball(0.1f, kGold, 6).At(0, 3.05f, 0) +
           Box({1, 0.07f, 0.07f}, kBark).At(0, 2.8f, 0.06f) +
           Prism({{0, 1.1f}, {0.42f, 1.4f}, {0.42f, 2.78f}, {-0.42f, 2.78f}, {-0.42f, 1.4f}}, 0.04f, cloth)
               .At(0, 0, 0.08f) +
           Prism({{0, 1.8f}, {0.22f, 2.1f}, {0, 2.4f}, {-0.22f, 2.1f}}, 0.06f, kGold).At(0, 0, 0.08f);
}

Mesh Campfire() {
    return Ball({0.17f, 0.13f, 0.17f}, kStone, 5).At(0.6f, 0.06f, 0).Ringed(9).Mottled(0.08f) +
           Rod({0.45f, 0.05f, 0}, {0.05f, 0.3f, 0}, 0.08f, 0.07f, kBark).Ringed(5) +
           Lathe({{0.1f, 0.15f}, {0.26f, 0.42f}, {0, 1}}, kOrange, 5).Mottled(0.2f) +
           Rod({0.12f, 0.25f, 0}, {0.26f, 0.72f, 0}, 0.13f, 0, kGold, 4).Ringed(3);
}

Model Scarecrow() {
    Model scarecrow("Scarecrow", Cylinder(0.05f, 1.3f, kBark, 5) +
                                     Lathe({{0, 0.6f}, {0.3f, 0.6f}, {0.2f, 1.3f}, {0, 1.3f}}, kTeal, 6) +
                                     (Rod({0, 1.15f, 0}, {0.6f, 1.15f, 0}, 0.1f, 0.12f, kTeal) +
                                      Rod({0.55f, 1.15f, 0}, {0.82f, 1.12f, 0}, 0.09f, 0, kGold))
                                         .Twinned() +
                                     SoftBox(Vec3(0.54f), 0.06f, kSand).At(0, 1.53f, 0) +
                                     Lathe({{0, 1.78f}, {0.55f, 1.76f}, {0.26f, 1.86f}, {0, 2.1f}}, kGold));
    // The head's front is at z = 0.27. The sheet floats 0.005 before it, since surfaces in the
    // same plane would flicker.
    const Vec3 face{0, 1.53f, 0.275f};
    scarecrow.nodes.push_back({"Face", "", face, Sheet(0.42f, 0.42f).Turned(0, 180, 0).At(face)});
    return scarecrow;
}

Mesh Boat() {
    // The sails are drawn 0.1 off the mast's axis, turned about it, and then moved by the same 0.4
    // as the mast. Turning them after the move would take them off it.
    return Hull() + Cylinder(0.07f, 3.4f, kBark, 5).At(0, 0.5f, 0.4f) +
           (Prism({{0.1f, 1.3f}, {2.1f, 1.3f}, {0.1f, 3.7f}}, 0.05f, kCream).Turned(0, 70, 0) +
            Prism({{0.1f, 1.2f}, {1.6f, 1.1f}, {0.1f, 3.3f}}, 0.05f, kGold).Turned(0, -80, 0))
               .At(0, 0, 0.4f);
}

Mesh Airship() {
    // Bands are measured along y while the balloon still stands upright: red within 1.1 of the
    // middle and beyond 3.4, cream between. The paint goes on before the fins are added, which
    // keeps them gold.
    const auto striped = [](const Triangle& face) {
        return std::abs(face.Middle().y) < 1.1f || std::abs(face.Middle().y) > 3.4f ? kRed : kCream;
    };
    const Mesh fin = Prism({{0.6f, -3.9f}, {1.9f, -4.1f}, {1.8f, -3.2f}, {1.2f, -2.4f}}, 0.08f, kGold);
    const Mesh balloon = Ball({1.9f, 3.9f, 1.9f}, kCream, 12).Painted(striped) + fin.Ringed(4);
    // One rope is twinned across x and then copied with a half turn, giving one at each of four
    // corners.
    const Mesh ropes = Rod({0.7f, 0.9f, 1.3f}, {1.1f, 3.2f, 1.6f}, 0.03f, 0.03f, kBark, 4).Twinned().Ringed(2);
    // Laying the balloon down turns its lower end, where the fins are, towards -z.
    return Hull().At(0, 0.2f, 0) + ropes + balloon.Turned(90, 0, 0).At(0, 4.2f, 0);
}

}  // namespace rivod::art
