/*
 * Lays the grounds, floors, water and islands that scenes stand on. Most of the look comes from
 * thin layers stacked a few hundredths apart: a darker base shows through the joints of the stones
 * or planks above it. The heights therefore depend on each other, and two layers at the same
 * height would share a plane. Disc and Level serve several of the builders, and Flagstones gives
 * both the plaza and the arena their rings.
 */
#include <numbers>

#include "chance.h"
#include "models/world.h"

namespace rivod::art {

namespace {

/// Clear of the ground it lies on, and low enough to walk onto.
constexpr float kPavingTop = 0.04f;

/// Rings of flagstones from `inner` to `outer`, lying at y = 0.
Mesh Flagstones(float inner, float outer, Color color) {
    constexpr float kStoneSize = 1;
    constexpr float kJoint = 0.035f;
    // A band narrower than half a stone rounds to no rings and gives an empty mesh.
    const int rings = static_cast<int>(std::round((outer - inner) / kStoneSize));
    const auto at = [](float radius, float angle) {
        return Vec3(radius * std::sin(angle), 0, radius * std::cos(angle));
    };
    Mesh stones;
    for (int ring = 0; ring < rings; ++ring) {
        // The multiplication comes first, which keeps ring / rings from being an integer division.
        // For the band 1 to 6, ring 0 runs from 1.035 to 1.965 and ring 1 starts at 2.035, a joint
        // of 0.07.
        const float near = inner + (outer - inner) * ring / rings + kJoint,
                    far = near + (outer - inner) / rings - 2 * kJoint;
        // The count grows with the radius, so stones keep a similar width: far = 1.965 gives 9 + 2
        // = 11.
        const int count = static_cast<int>(5 * far / kStoneSize) + 2;
        const float step = 2 * std::numbers::pi_v<float> / count;
        for (int i = 0; i < count; ++i) {
            // Adding ring as an angle staggers the seams between rings. Dividing by far turns the
            // joint's width into an angle.
            const float from = ring + i * step + kJoint / far, to = from + step - 2 * kJoint / far;
            // Corners run anticlockwise seen from above, as they do in PlankFloor, so keep this
            // order.
            stones.AddQuad(at(far, from), at(far, to), at(near, to), at(near, from),
                           color.Darker(0.04f + 0.04f * NoiseAt(ring, i, 0)));
        }
    }
    return stones;
}

Mesh Disc(float radius, Color color) {
    // The profile runs from the rim inwards, as it does for the other upward faces here.
    return Lathe({{radius, 0}, {0, 0}}, color, 32);
}

float Level(float, float) {
    return 0;
}

}  // namespace

Mesh FlatGround(Color color) {
    return Terrain(60, 24, Level, color).Mottled(0.03f);
}

Mesh Plaza() {
    return Disc(7.05f, kPaving.Darker(0.22f)).At(0, kPavingTop / 2, 0) +
           (Disc(0.95f, kDirt) + Flagstones(1, 6, kPaving) + Flagstones(6, 7, kDirt)).At(0, kPavingTop, 0);
}

Mesh DirtPath() {
    // The ends stay straight, so that pieces join.
    const auto winding = [](Vec3 p) {
        // Only the end rows, at z = ±3, are left unshifted. The height of 0.013 keeps the path
        // below the plaza's base at 0.02.
        return Vec3(p.x / 2 + (std::abs(p.z) < 2.9f ? 0.15f * NoiseAt(p.x, 0, p.z) : 0), kPavingTop / 3, p.z);
    };
    return Terrain(6, 4, Level, kDirt.Lighter(0.15f)).Mapped(winding).Mottled(0.03f);
}

Mesh PlankFloor() {
    Mesh floor = Box({12, 0.2f, 12}, kBark).At(0, kPavingTop / 2 - 0.1f, 0);
    for (int row = 0; row < 20; ++row) {
        const float z = 0.6f * row - 6;
        // Starting up to 2 early staggers the ends. Row 1 starts at -7, so its first plank is cut
        // to -6 to -4. No cut piece is shorter than 1, so the 0.02 margins cannot cross.
        for (float start = -6 - row % 3; start < 6; start += 3) {
            const float left = std::max(start, -6.f) + 0.02f, right = std::min(start + 3, 6.f) - 0.02f;
            floor.AddQuad({left, kPavingTop, z + 0.02f}, {left, kPavingTop, z + 0.58f}, {right, kPavingTop, z + 0.58f},
                          {right, kPavingTop, z + 0.02f}, kDirt.Darker(0.05f + 0.05f * NoiseAt(start, row, 0)));
        }
    }
    return floor;
}

Mesh Water() {
    return Terrain(200, 40, Level, kSea).Mottled(0.04f);
}

Mesh Island(float radius, Color top) {
    const int sides = radius > 8 ? 28 : 14;
    const float beach = radius > 8 ? 4 : 2;
    const auto coast = [=](Vec3 p) {
        const float angle = std::atan2(p.x, p.z);
        // The waves add at most 0.06 either way, so swell stays between 1 and 1.12. Whole
        // multiples of the angle make the coast close on itself.
        const float swell = 1.06f + 0.035f * std::sin(3 * angle + radius) + 0.025f * std::sin(5 * angle);
        return Vec3(p.x * swell, p.y, p.z * swell);
    };
    const Mesh land = Lathe(
        {{radius + 0.3f, -0.25f}, {radius, 0}, {0.8f * radius, 0}, {0.55f * radius, 0}, {0.28f * radius, 0}, {0, 0}},
        top, sides);
    const Mesh sand = Lathe({{radius + beach, -1.5f}, {radius + 0.6f * beach, -0.45f}, {radius, -0.2f}}, kSand, sides);
    const Mesh shallows =
        Lathe({{radius + 1.05f * beach, -0.47f}, {radius + 0.72f * beach, -0.47f}}, kSea.Mix(kIce, 0.5f), sides) +
        Lathe({{radius + 0.72f * beach, -0.47f}, {radius, -0.47f}}, kIce.Lighter(0.7f), sides);
    // All layers go through the same mapping, so their edges still fit.
    return (land + sand + shallows).Mapped(coast).Mottled(0.025f);
}

Mesh Arena() {
    // The points lie flat after the turn. Their inner corners are 0.64 from the centre, so the
    // gold disc of 0.66 covers them.
    const Mesh point = Prism({{-0.45f, 0.45f}, {0.45f, 0.45f}, {0, 1.75f}}, 0.01f, kGold).Turned(90, 0, 0);
    const Mesh floor = Disc(1.95f, kBlue.Darker(0.15f)) + Flagstones(2, 7, kPaving) +
                       Flagstones(7, 8, kRed.Mix(kPaving, 0.45f)) + Flagstones(8, 10, kPaving) +
                       (point.Ringed(4) + Disc(0.66f, kGold)).At(0, 0.015f, 0);
    return floor + Disc(10.2f, kPaving.Darker(0.25f)).At(0, -0.03f, 0) +
           Lathe({{11, -0.6f}, {11, -0.25f}, {10.6f, -0.25f}, {10.6f, 0}, {10.05f, 0}, {10.05f, -0.05f}}, kStone, 32)
               .Mottled(0.04f);
}

}  // namespace rivod::art
