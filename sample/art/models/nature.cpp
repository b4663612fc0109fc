/*
 * Grows the trees, plants, rocks, hills and clouds of the world. Most are a few lathed or round
 * solids, made uneven by Roughened and Mottled so that the facets differ. Lump, Trunk and Blade
 * hold the shapes that several builders share. Parts are shaped and leaned near the origin, moved
 * outwards and then ringed around the y axis, and changing that order changes the result.
 */
#include "models/world.h"

namespace rivod::art {

namespace {

Mesh Lump(Vec3 radii, Color color, int sides = 6) {
    // Roughness scales with the radii on each axis, so a flat lump stays flat.
    return Ball(radii, color, sides).Roughened(0.11f * radii).Mottled(0.05f);
}

Mesh Lump(float radius, Color color, int sides = 6) {
    return Lump({radius, 0.88f * radius, radius}, color, sides);
}

Mesh Trunk(float radius, float height) {
    // The foot starts 0.2 below the ground, so no gap shows where the ground is uneven.
    return Lathe({{1.5f * radius, -0.2f}, {radius, 0.4f}, {0.75f * radius, height}}, kBark, 5);
}

Mesh Blade(float height, float lean, Color color) {
    // The foot is at the origin, so the blade leans about it; a negative lean tips it towards +x.
    return Lathe({{0.05f, 0}, {0, height}}, color, 3).Turned(0, 0, lean);
}

}  // namespace

Mesh RoundTree(Color crown) {
    // The crown's lowest point is near 3.15 - 0.88 * 1.35 = 1.96, which hides the trunk's top at
    // 2.2.
    return Trunk(0.26f, 2.2f) + Lump(1.35f, crown, 8).At(0, 3.15f, 0) +
           Lump(0.9f, crown.Darker(0.08f)).At(0.8f, 2.3f, 0.35f) +
           Lump(0.85f, crown.Lighter(0.1f)).At(-0.8f, 2.45f, -0.2f);
}

Mesh PineTree() {
    // Each cone starts below the tip of the one beneath. The middle one is turned so that its
    // seven sides do not line up with the others.
    return Trunk(0.2f, 1.2f) + Cone(1.5f, 2, kPine, 7).At(0, 0.9f, 0) +
           Cone(1.15f, 1.7f, kPine.Lighter(0.07f), 7).Turned(0, 25, 0).At(0, 2, 0) +
           Cone(0.8f, 1.5f, kPine.Lighter(0.14f), 7).At(0, 3, 0);
}

Mesh PalmTree() {
    constexpr int kSegments = 5;
    // The square makes the trunk lean more with height: the top, at i = 5, is at x = 0.875, y =
    // 3.9.
    const auto along = [](int i) { return Vec3(0.035f * i * i, 0.78f * i, 0); };
    Mesh palm;
    // Each piece widens upwards and the next starts narrow again, which gives the trunk its steps.
    for (int i = 0; i < kSegments; ++i) palm += Rod(along(i), along(i + 1), 0.16f, 0.22f - 0.01f * i, kWood);
    // The frond rises to about 0.27 near x = 0.72 and droops to about -0.5 at its tip. The bend
    // depends on x as the distance outwards, so it must come before Ringed.
    const Mesh frond = Ball({1, 0.06f, 0.36f}, kLeaf, 6).At(0.95f, 0, 0).Mapped([](Vec3 p) {
        return p + Vec3(0, 0.75f * p.x - 0.52f * p.x * p.x, 0);
    });
    return palm +
           (frond.Ringed(7).Mottled(0.08f) + Ball(0.17f, kBark, 5).At(0.25f, -0.15f, 0).Ringed(3)).At(along(kSegments));
}

Mesh Bush() {
    return Lump(0.55f, kLeaf).At(0, 0.35f, 0) + Lump(0.38f, kLeaf.Lighter(0.12f)).At(0.5f, 0.22f, 0.15f) +
           Ball(0.07f, kRed, 4).At(0.3f, 0.62f, 0.25f).Ringed(3);
}

Mesh Flowers() {
    Mesh flowers;
    float angle = 0;
    for (const Color petals : {kWhite, kPink, kGold}) {
        const Mesh bloom =
            Lathe({{0, -0.05f}, {0.13f, 0.02f}, {0, 0}}, petals, 5) + Lathe({{0.05f, 0}, {0, 0.06f}}, kOrange, 4);
        // The stem leans outwards, moves off the centre and is then turned around it; the second
        // turn sets its place in the bunch.
        flowers +=
            (Blade(0.34f, 0, kLeaf) + bloom.At(0, 0.32f, 0)).Turned(0, 0, -12).At(0.26f, 0, 0).Turned(0, angle, 0);
        angle += 125;
    }
    return flowers;
}

Mesh GrassTuft() {
    return Blade(0.32f, -22, kLeaf.Lighter(0.1f)).At(0.06f, 0, 0).Ringed(3);
}

Mesh Mushroom() {
    return Lathe({{0.18f, 0}, {0.13f, 0.5f}}, kCream, 6) +
           Lathe({{0, 0.45f}, {0.5f, 0.42f}, {0.36f, 0.7f}, {0, 0.84f}}, kRed) +
           Ball({0.08f, 0.07f, 0.05f}, kCream, 5).At(0, 0.6f, 0.38f).Ringed(4);
}

Mesh Rock() {
    return Lump({0.55f, 0.42f, 0.48f}, kStone).At(0, 0.2f, 0) +
           Lump(0.22f, kStone.Darker(0.1f), 5).At(0.55f, 0.08f, 0.25f);
}

Mesh BigRock() {
    return Lump({1.3f, 1.6f, 1.15f}, kStone, 7).At(0, 0.8f, 0) + Lump(0.8f, kStone.Darker(0.1f)).At(1, 0.3f, 0.6f);
}

Mesh Crystal() {
    const auto shard = [](Color color) {
        return Lathe({{0.13f, 0}, {0.22f, 0.95f}, {0, 1.35f}}, color, 5).Mottled(0.15f);
    };
    // The small shards shrink and lean about their feet before they move out, so they spread from
    // the middle. The flat lump covers the feet.
    return shard(kIce) + shard(kPurple.Lighter(0.25f)).Scaled(0.62f).Turned(0, 0, -32).At(0.12f, 0, 0).Ringed(3) +
           Lump({0.45f, 0.16f, 0.45f}, kStone.Darker(0.2f));
}

Mesh Coral() {
    const Color color = kPink.Mix(kRed, 0.4f);
    const Vec3 fork{0.32f, 0.62f, 0};
    // Both twigs start at fork, where the lower rod ends, so the branch stays joined if fork
    // moves.
    const Mesh branch = Rod({0, 0.2f, 0}, fork, 0.09f, 0.07f, color) +
                        Rod(fork, {0.3f, 1.05f, 0.1f}, 0.07f, 0.04f, kPink) +
                        Rod(fork, {0.6f, 0.85f, -0.1f}, 0.06f, 0.04f, kPink);
    return Rod({}, {0, 1.2f, 0}, 0.14f, 0.05f, color) + branch.Ringed(3);
}

Mesh Seaweed() {
    // The sway depends on height alone, so each cross-section moves as a whole, while z is
    // flattened to 0.3.
    return Lathe({{0.05f, 0}, {0.13f, 0.4f}, {0.14f, 0.8f}, {0.11f, 1.2f}, {0, 1.7f}}, kTeal.Darker(0.1f), 4)
        .Mapped([](Vec3 p) { return Vec3(p.x + 0.15f + 0.1f * p.y + 0.09f * std::sin(5 * p.y), p.y, 0.3f * p.z); })
        .Ringed(3);
}

Mesh Hill() {
    return Lathe({{8, -0.5f}, {6, 1.9f}, {3.2f, 3.5f}, {0, 4}}, kGrass.Darker(0.04f), 10)
        .Roughened(0.4f)
        .Mottled(0.04f);
}

Mesh Mountain() {
    constexpr float kSnowLine = 7.6f;
    // Painted replaces the colour of whole faces, so it must come before Mottled or it would wipe
    // out the variation. Before roughening, the faces between 6.4 and 9.4 have their middles at
    // 7.4 or 8.4, either side of the snow line, which makes its edge jagged.
    return Lathe({{8, -1}, {5.6f, 3}, {3.6f, 6.4f}, {1.7f, 9.4f}, {0, 12}}, kStone, 7)
        .Roughened({0.6f, 0.7f, 0.6f})
        .Painted([](const Triangle& face) { return face.Middle().y > kSnowLine ? kWhite : Color(0x8e9ab3); })
        .Mottled(0.05f);
}

Mesh Cloud() {
    return Ball({1.7f, 1.2f, 1.4f}, kWhite).At(0, 0.9f, 0) + Ball({1.3f, 0.8f, 1.1f}, kWhite).At(1.7f, 0.55f, 0) +
           Ball({1.4f, 0.7f, 1.1f}, kWhite).At(-1.6f, 0.45f, 0.1f);
}

}  // namespace rivod::art
