/*
 * Builds stone structures, from single pillars to a fountain and a statue. StoneArch carries both
 * Gate and Portal, Basin both Well and Fountain, and StoneShade varies the blocks of arches and
 * walls. Statue stands a recoloured Hero on Pedestal, so a change to either shows up there as
 * well.
 */
#include "chance.h"
#include "models/actor.h"
#include "models/world.h"

namespace rivod::art {

namespace {

// The shade follows from the two numbers alone. StoneArch passes column 0 for its piers and 1 for
// its ring, so the two draw on different values.
Color StoneShade(int row, int column) {
    return kStone.Lighter(0.15f).Darker(0.08f + 0.08f * NoiseAt(row, column, 0));
}

/// Two piers and the half ring of blocks that they carry. `radius` runs to the middle of the blocks.
Mesh StoneArch(float radius, int courses, float block) {
    // Has to be odd for one block to sit at the very top as the keystone: with 7, that is number
    // 3.
    constexpr int kRingBlocks = 7;
    Mesh arch;
    for (int i = 0; i < courses; ++i) {
        // The lowest course is a quarter wider, as a foot. Blocks are 0.97 of their course high,
        // which leaves a thin joint above each.
        const float width = i == 0 ? 1.25f * block : block;
        arch += Block({width, 0.97f * block, 1.2f * width}, StoneShade(i, 0)).At(radius, i * block, 0).Twinned();
    }
    // Half the width of a ring block at its inner and outer edge. Seven blocks share 180 degrees,
    // and the tangent of half a share is about 0.228; the slightly smaller 0.225 leaves narrow
    // joints. A different number of blocks needs a different factor.
    const float inner = 0.225f * (radius - block / 2), outer = 0.225f * (radius + block / 2);
    for (int i = 0; i < kRingBlocks; ++i) {
        const bool keystone = i == kRingBlocks / 2;
        // The block is enlarged round its own middle, raised by the radius and then swung into
        // place, from -77 degrees for the first to 77 for the last. The final drop of 0.03 closes
        // the joint above the piers.
        arch += Prism({{-inner, -block / 2}, {inner, -block / 2}, {outer, block / 2}, {-outer, block / 2}},
                      1.2f * block, keystone ? kGold : StoneShade(i, 1))
                    .Scaled(keystone ? 1.12f : 1)
                    .At(0, radius, 0)
                    .Turned(0, 0, 180 * (i + 0.5f) / kRingBlocks - 90)
                    .At(0, courses * block - 0.03f, 0);
    }
    return arch;
}

/// A round stone wall filled with water.
Mesh Basin(float radius, float height, int sides) {
    // The wall is 0.25 thick and the water reaches 0.05 into it, which hides the water's edge.
    // `radius` has to be more than 0.25.
    return Lathe({{radius, 0}, {radius, height}, {radius - 0.25f, height}, {radius - 0.25f, 0}}, kStone.Lighter(0.3f),
                 sides) +
           Lathe({{radius - 0.2f, 0.7f * height}, {0, 0.7f * height}}, kSea, sides).Mottled(0.08f);
}

}  // namespace

Mesh Well() {
    // The heights interlock: the bucket spans 1 to 1.25, the rope 1.2 to 1.6, where it meets the
    // bar, and the posts run 0.1 into the roof.
    return Basin(0.9f, 0.8f, 8) + Block({0.14f, 2.1f, 0.14f}, kBark).At(0.76f, 0, 0).Twinned() +
           Rod({-0.9f, 1.6f, 0}, {0.9f, 1.6f, 0}, 0.07f, 0.07f, kWood) +
           Cylinder(0.015f, 0.4f, kSand, 4).At(0, 1.2f, 0) + Cylinder(0.17f, 0.25f, kWood, 6).At(0, 1, 0) +
           Prism({{-0.95f, 0}, {0.95f, 0}, {0, 0.7f}}, 2, kRed).Turned(0, 90, 0).At(0, 2, 0);
}

Mesh Fountain() {
    const Color marble = kStone.Lighter(0.45f);
    // One jet leaves the upper bowl over its rim at 1.05 and falls to the splash at 0.42, just
    // above the lower water at 0.385. Raising or lowering Basin's water means moving the splash
    // too.
    const Mesh spout = Rod({1, 1.5f, 0}, {1.3f, 1.2f, 0}, 0.07f, 0.06f, kIce, 4) +
                       Rod({1.3f, 1.22f, 0}, {1.45f, 0.35f, 0}, 0.06f, 0.09f, kIce, 4) +
                       Ball({0.22f, 0.08f, 0.22f}, kWhite, 5).At(1.45f, 0.42f, 0);
    return Basin(2.5f, 0.55f, 12) +
           Lathe({{0.6f, 0}, {0.3f, 0.7f}, {0.3f, 1.1f}, {1.05f, 1.4f}, {1.05f, 1.55f}, {0.9f, 1.55f}}, marble, 12) +
           Lathe({{0.95f, 1.52f}, {0, 1.52f}}, kSea, 12) +
           Lathe({{0.2f, 1.5f}, {0.08f, 2}, {0.3f, 2.25f}, {0.18f, 2.42f}, {0, 2.5f}}, kIce, 6) + spout.Ringed(6);
}

Mesh Gate() {
    return StoneArch(2.3f, 2, 1.05f);
}

Mesh Portal() {
    // The opening is 2 x 1.55 - 0.8 = 2.3 wide and the purple slab 2.5, so its edges disappear
    // into the piers. The paler slab is smaller but thicker and shows in front of it.
    return StoneArch(1.55f, 3, 0.8f) + ArchSlab(2.5f, 3.7f, 0.1f, kPurple).Mottled(0.15f) +
           ArchSlab(1.7f, 2.9f, 0.16f, kPurple.Lighter(0.35f)).Mottled(0.15f).At(0, 0.3f, 0) +
           Ball({0.45f, 0.8f, 0.15f}, kPink.Lighter(0.5f)).At(0, 1.7f, 0) +
           Block({4.2f, 0.15f, 1.6f}, kStone.Darker(0.15f));
}

Mesh Pedestal() {
    // The top is a closed disc at y = 1, the height at which Statue places its figure.
    return Lathe({{1.25f, 0}, {1.25f, 0.25f}, {0.95f, 0.32f}, {0.9f, 0.8f}, {1.08f, 0.86f}, {1.08f, 1}, {0, 1}},
                 kStone) +
           Box({0.5f, 0.28f, 0.08f}, kGold).At(0, 0.56f, 0.86f);
}

Mesh Statue() {
    // Turns the painted figure into grey stone but keeps its light and dark: the old green value
    // sets the mix, from 0.3 for none to 1 for full. Each triangle takes the colour of its first
    // corner.
    const auto carved = [](const Triangle& triangle) {
        const Color color = triangle.corners[0].color;
        return kSteel.Darker(0.45f).Mix(kSteel.Lighter(0.5f), 0.3f + 0.7f * color.g);
    };
    // The pose has to be taken while the hero is still a Model; what follows works on the
    // resulting mesh.
    return Pedestal() + Hero().Posed("_Show_01", 1).Painted(carved).Scaled(1.65f).At(0, 1, 0);
}

Mesh Wall() {
    // The dark core is shallower than the blocks laid over it and shows through the joints as
    // mortar.
    Mesh wall = Block({3.96f, 1.8f, 0.6f}, kStone.Darker(0.3f)) + Block({4, 0.2f, 0.8f}, kPaving).At(0, 1.8f, 0);
    for (int row = 0; row < 4; ++row) {
        // Odd rows have five blocks, shifted by half a block.
        for (int column = 0; column < 4 + row % 2; ++column) {
            const float start = column - 2 - 0.5f * (row % 2);
            // Cuts the end blocks of the shifted rows flush with the wall: in row 1 the first
            // would start at -2.5 and becomes a half block from -2 to -1.5.
            const float left = std::max(start, -2.f), right = std::min(start + 1, 2.f);
            wall += Block({right - left - 0.03f, 0.42f, 0.68f}, StoneShade(row, column))
                        .At((left + right) / 2, 0.45f * row, 0);
        }
    }
    return wall;
}

Mesh Pillar() {
    return Block({1, 0.3f, 1}, kStone) + Lathe({{0.42f, 0.3f}, {0.34f, 0.5f}, {0.3f, 2.5f}, {0.44f, 2.75f}}, kPaving) +
           Block({0.95f, 0.25f, 0.95f}, kStone).At(0, 2.75f, 0);
}

}  // namespace rivod::art
