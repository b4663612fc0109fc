/*
 * Assembles whole backdrops as single meshes from ground, plants and landmarks. Strew does the
 * scattering: it takes kinds of mesh, a count, a belt and a height function, and returns the
 * copies already placed. Valley is the shared surround of the meadow and the arena, and Sea that
 * of the island and the map. The middle is mostly left free for whatever the scene puts there.
 */
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "chance.h"
#include "models/world.h"

namespace rivod::art {

namespace {

using HeightAt = std::function<float(float x, float z)>;

HeightAt Level(float y) {
    return [=](float, float) { return y; };
}

/// Where things are strewn: between two distances from the middle, which `squared` measures along the axes.
struct Belt {
    float inner;
    float outer;
    // When set, the belt is a square frame and its distances hold along the axes; corners lie up
    // to 1.41 times further out.
    bool squared = false;
};

/// Strews copies evenly round a belt, each of one of the kinds, turned and sized at random.
Mesh Strew(const std::vector<Mesh>& kinds, int count, Belt belt, const HeightAt& heightAt, float size = 1) {
    // The seed depends on the count and inner distance alone: 110 copies from 9 give 1010. Belts
    // that share both start from the same seed, and changing either reshuffles the belt.
    Chance chance(count + static_cast<int>(100 * belt.inner));
    Mesh strewn;
    for (int i = 0; i < count; ++i) {
        // Each copy keeps to the first 0.7 of its own sector, so neighbours never swap places.
        // With 36 copies the sectors are 10 degrees, and copy 2 falls between 20 and 27.
        const float angle = glm::radians(360 * (i + chance.Between(0, 0.7f)) / count);
        Vec2 place(std::sin(angle), std::cos(angle));
        // Pushes the unit circle out to a square: (0.71, 0.71) becomes (1, 1). The divisor can't
        // be zero, since sine and cosine never vanish together.
        if (belt.squared) place /= std::max(std::abs(place.x), std::abs(place.y));
        place *= chance.Between(belt.inner, belt.outer);
        // `kinds` must not be empty. Listing a mesh twice doubles its share, which is how callers
        // weight the mix.
        const Mesh& kind = kinds[chance.Below(static_cast<int>(kinds.size()))];
        const float scale = size * chance.Between(0.8f, 1.25f);
        const float yaw = chance.Between(0, 360);
        // The second part of `place` is z. Scaling and turning come before the move, as they would
        // otherwise shift the copy off its spot.
        strewn += kind.Scaled(scale).Turned(0, yaw, 0).At(place.x, heightAt(place.x, place.y), place.y);
    }
    return strewn;
}

/// Level grass out to `clearing` along each axis, and then woods that climb towards mountains.
Mesh Valley(float clearing) {
    // The larger of the two distances makes the level area square. For a clearing of 22 the land
    // is flat to 28 and fully risen from 52, where its height varies between 2 and 6.
    const auto heightAt = [=](float x, float z) {
        const float climb = glm::smoothstep(clearing + 6, clearing + 30, std::max(std::abs(x), std::abs(z)));
        return climb * (4 + 2 * std::sin(0.17f * x) * std::cos(0.13f * z));
    };
    const Mesh pine = PineTree(), leafy = RoundTree(kLeaf);
    // A larger clearing has a longer edge to fill: 22 gives 57 trees, 17 gives 44.
    const int trees = static_cast<int>(2.6f * clearing);
    // The first two belts end where the climb begins, so they stand on level ground. Mountains use
    // a fixed height of 1, below the risen land around them, which buries their feet.
    return Terrain(2 * clearing + 76, 34, heightAt, kGrass).Mottled(0.03f) +
           Strew({Bush(), Rock(), Flowers(), Flowers()}, 36, {clearing + 0.8f, clearing + 1.8f, true}, heightAt) +
           Strew({leafy, leafy, pine, RoundTree(kGreen), RoundTree(kPink)}, trees,
                 {clearing + 2.5f, clearing + 6, true}, heightAt, 1.1f) +
           Strew({pine}, trees + 30, {clearing + 7, clearing + 22, true}, heightAt, 1.4f) +
           Strew({Mountain(), Mountain().Scaled(1.2f, 0.8f, 1.2f)}, 22, {clearing + 36, clearing + 44, true}, Level(1),
                 1.7f);
}

Mesh Sea() {
    return Water().At(0, -0.5f, 0);
}

}  // namespace

Mesh MeadowScenery() {
    return Valley(22) + Strew({GrassTuft(), GrassTuft(), GrassTuft(), Flowers()}, 110, {9, 22, true}, Level(0));
}

Mesh ArenaScenery() {
    // The pillar is exactly 3 high, and the crystal rests on it.
    const Mesh brazier = Pillar() + Crystal().Scaled(0.7f).At(0, 3, 0);
    // Turns the mesh to face the middle, pushes it out to 12.5, swings it round to `angle` and
    // repeats it every quarter turn. Banners at 30 and 60 thus flank each brazier at 45.
    const auto standing = [](const Mesh& mesh, float angle) {
        return mesh.Turned(0, 180, 0).At(0, 0, 12.5f).Turned(0, angle, 0).Ringed(4);
    };
    // A camera looks in along the axes, so those are left open.
    const Mesh surround = standing(brazier, 45) + standing(Banner(kRed), 30) + standing(Banner(kBlue), 60) +
                          Strew({GrassTuft(), GrassTuft(), Flowers()}, 70, {11.6f, 17}, Level(0));
    // The arena stays at its own height while the valley and everything round it drop by half a
    // unit.
    return Arena() + (Valley(17) + surround).At(0, -0.5f, 0);
}

Mesh IslandScenery() {
    // Built once and strewn as a unit, so its palm and rocks keep their places on every copy.
    const Mesh islet = Island(4) + PalmTree().At(1, 0, 0) + Rock().At(-1.5f, 0, 1) + BigRock().At(-1, 0, -2);
    return Sea() + Island(16) + Strew({PalmTree()}, 13, {14, 15.5f}, Level(0)) +
           Strew({Bush(), Rock(), Flowers(), GrassTuft()}, 40, {12.8f, 15.5f}, Level(0)) + Dock().At(0, 0, -19.5f) +
           Boat().Turned(0, 15, 0).At(3, -0.6f, -22) + Strew({islet}, 7, {34, 60}, Level(0)) +
           Strew({BigRock()}, 9, {23, 28}, Level(-1));
}

Mesh MapScenery() {
    struct Region {
        Vec3 place;
        Color ground;
        Mesh landmark;
        std::vector<Mesh> growth;
    };
    const Region regions[] = {{{-32, 0, 0}, kGrass, House(kRed).Scaled(0.5f), {RoundTree(kLeaf), RoundTree(kPink)}},
                              {{-16, 0, 5}, kLeaf, Mushroom().Scaled(2.6f), {PineTree(), PineTree(), RoundTree(kPine)}},
                              {{0, 0, -2}, kSand.Darker(0.06f), Gate().Scaled(0.5f), {PalmTree(), Pillar()}},
                              {{16, 0, 5}, 0xeef6fb, Mountain().Scaled(0.28f), {PineTree(), Crystal().Scaled(2)}},
                              {{32, 0, 0}, 0x9d8bb8, Tower().Scaled(0.5f), {BigRock(), Crystal().Scaled(2.4f)}}};
    constexpr int kStepsBetween = 12;

    Mesh map =
        Sea() + Boat().Scaled(0.5f).Turned(0, 70, 0).At(-18, -0.55f, -7) + Strew({BigRock()}, 16, {42, 60}, Level(-1));
    const Region* before = nullptr;
    for (const Region& region : regions) {
        // Each island is built round the origin and moved as a whole afterwards. The landmark
        // stands on the far side, at +z.
        Mesh land = Island(4.6f, region.ground) + region.landmark.Turned(0, 180, 0).At(0, 0, 3.5f);
        // Nothing grows on the near side, where it would hide what the scene puts there.
        int index = 0;
        // Angles count from +z, so the gap between 108 and -112 is the near side, and the one
        // round 0 belongs to the landmark. Kinds are taken in turn, starting over on every island.
        for (const float angle : {-112, -78, -45, 45, 75, 108}) {
            land += region.growth[index++ % region.growth.size()].Scaled(0.5f).At(0, 0, 3.7f).Turned(0, angle, 0);
        }
        map += land.At(region.place);
        // Lays stones at 5, 6 and 7 twelfths of the way from the previous island, as the other
        // steps would fall on or close to the land. The first island has no predecessor and gets
        // none.
        for (int step = 5; before && step <= kStepsBetween - 5; ++step) {
            const Vec3 place = glm::mix(before->place, region.place, static_cast<float>(step) / kStepsBetween);
            // The stone reaches from -0.6 to -0.2, through the water at -0.5.
            map += Cylinder(0.45f, 0.4f, kPaving, 6).At(place - Vec3(0, 0.6f, 0));
        }
        // Points into `regions`, which works because the loop takes each region by reference and
        // not as a copy.
        before = &region;
    }
    return map;
}

}  // namespace rivod::art
