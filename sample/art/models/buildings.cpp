/*
 * Builds the houses, towers, tents and stalls of the world from simple solids, with the foot at y
 * = 0 and the front towards +z. Small helpers return meshes around their own origin, and larger
 * ones turn, move and add them; a turn about a part's own origin has to come before its move.
 * Fixed buildings come back as one Mesh. The door and the windmill are Models, because clips move
 * a named node in each. Where parts overlap, slight differences in size or depth keep their faces
 * from sharing a plane.
 */
#include <glm/trigonometric.hpp>

#include "models/world.h"

namespace rivod::art {

namespace {

constexpr Color kPlaster = 0xfaecd0;
constexpr Color kGlass = 0x8fd0ea;
constexpr float kDoorWidth = 1.4f;
constexpr float kDoorHeight = 2.2f;

/// Two slopes of lapped rows that meet over x = 0. The eaves reach a little beyond and below (±halfWidth, 0).
Mesh Roof(float halfWidth, float rise, float depth, Color color) {
    constexpr int kRows = 4;
    // The slope's length plus 0.55 for the eaves, split evenly: halfWidth 2.1 and rise 1.9 give
    // (2.83 + 0.55) / 4 = 0.85.
    const float row = (std::hypot(halfWidth, rise) + 0.55f) / kRows;
    Mesh slope;
    for (int i = 0; i < kRows; ++i) {
        // Rows are 0.1 longer than their spacing, so neighbours overlap. Odd rows are 0.04 deeper,
        // which keeps the ends of overlapping rows out of one plane.
        slope += Box({row + 0.1f, 0.16f, depth + 0.04f * (i % 2)}, color.Darker(0.05f * i))
                     .Turned(0, 0, 6)
                     .At((i + 0.5f) * row, 0.12f, 0);
    }
    // The slope is laid out level from x = 0 and then tipped about the ridge. atan2 gives radians,
    // while Turned takes degrees.
    const Mesh side = slope.Turned(0, 0, -glm::degrees(std::atan2(rise, halfWidth)));
    return (side.Twinned() + Box({0.34f, 0.26f, depth + 0.15f}, kBark).At(0, 0.1f, 0)).At(0, rise, 0);
}

Mesh Window() {
    // Depth grows from frame (0.1) to glass (0.13) to bars (0.17), so each stands in front of the
    // one before.
    return Box({0.86f, 0.96f, 0.1f}, kBark) + Box({0.68f, 0.78f, 0.13f}, kGlass) + Box({0.06f, 0.8f, 0.17f}, kCream) +
           Box({0.7f, 0.06f, 0.17f}, kCream);
}

// The box is on the +z side, so a window for any other wall must be turned first. Plants stand at
// x = -0.3, 0 and 0.3.
Mesh FlowerWindow() {
    return Window() + Box({0.95f, 0.2f, 0.3f}, kWood).At(0, -0.56f, 0.14f) +
           (Ball(0.14f, kLeaf, 5) + Ball(0.08f, kPink, 4).At(0, 0.1f, 0.08f))
               .At(-0.3f, -0.44f, 0.18f)
               .Repeated(3, {0.3f, 0, 0});
}

Mesh RoundWindow(float radius) {
    // Cylinders stand upright; the quarter turn makes their round faces look along z.
    return (Cylinder(radius, 0.08f, kBark) + Cylinder(0.75f * radius, 0.11f, kGlass)).Turned(90, 0, 0);
}

// Centred on x = 0, which Door relies on when it puts the hinge at half the width.
Mesh DoorLeaf() {
    return ArchSlab(kDoorWidth, kDoorHeight, 0.1f, kWood) +
           Box({kDoorWidth, 0.1f, 0.13f}, kBark).At(0, 0.45f, 0).Repeated(2, {0, 1, 0}) +
           Ball(0.08f, kGold, 6).At(0.45f, 1, 0.1f);
}

Mesh Doorway() {
    // The dark slab is 0.02 deeper than the stone arch, so it shows as an opening without a hole
    // being cut.
    return ArchSlab(kDoorWidth + 0.36f, kDoorHeight + 0.18f, 0.2f, kStone) +
           ArchSlab(kDoorWidth, kDoorHeight, 0.22f, kInk.Darker(0.5f)) + Block({2, 0.12f, 0.7f}, kStone).At(0, 0, 0.3f);
}

Mesh ClosedDoorway() {
    // The dark slab is deeper than the leaf and would hide it without this move forward.
    return Doorway() + DoorLeaf().At(0, 0, 0.1f);
}

/// Timber-framed, with a gable to the front and windows at the sides and back.
Mesh Cottage(Vec3 size, float rise, Color roof) {
    const float x = size.x / 2, z = size.z / 2;
    const Mesh post = Block({0.26f, size.y, 0.26f}, kBark);
    // The stone base stands 0.07 out from the walls. The roof's extra 0.9 of depth overhangs each
    // gable by 0.45. At 0.4 of the rise the gable still has 0.6 of its width, which leaves room
    // for the round window; Ringed(2) puts a second one at the back.
    return Block(size, kPlaster) + Block({size.x + 0.14f, 0.5f, size.z + 0.14f}, kStone) +
           (post.At(x, 0, z) + post.At(x, 0, -z)).Twinned() +
           Box({size.x + 0.16f, 0.22f, size.z + 0.16f}, kBark).At(0, size.y - 0.05f, 0) +
           Prism({{-x, 0}, {x, 0}, {0, rise}}, size.z, kPlaster).At(0, size.y, 0) +
           Roof(x, rise, size.z + 0.9f, roof).At(0, size.y, 0) +
           RoundWindow(0.2f * rise).At(0, size.y + 0.4f * rise, z).Ringed(2) +
           FlowerWindow().Turned(0, 90, 0).At(x, 1.6f, 0).Twinned() + FlowerWindow().Turned(0, 180, 0).At(0, 1.6f, -z);
}

Mesh Chimney() {
    return Block({0.6f, 1.7f, 0.6f}, kStone) + Block({0.76f, 0.2f, 0.76f}, kStone.Darker(0.25f)).At(0, 1.6f, 0);
}

Mesh Pennant(Color color) {
    return Cylinder(0.04f, 1.2f, kBark, 4) + Prism({{0, 0.7f}, {0.9f, 0.95f}, {0, 1.2f}}, 0.04f, color);
}

// height must exceed 1.6, or the profile stops rising in order (0.8, height / 2, height - 0.7).
// The slits end at height - 1, below the flare, and the pennant's pole starts 0.3 below the tip so
// that its foot is buried.
Mesh Turret(float radius, float height, Color roof) {
    const float cap = 2 * radius;
    return Lathe({{radius * 1.12f, 0},
                  {radius, 0.8f},
                  {radius, height / 2},
                  {radius, height - 0.7f},
                  {radius * 1.15f, height - 0.4f},
                  {radius * 1.15f, height}},
                 kPaving, 10)
               .Mottled(0.05f) +
           Lathe({{0, 0}, {radius * 1.38f, 0}, {radius * 0.6f, cap * 0.42f}, {0, cap}}, roof, 10).At(0, height, 0) +
           ArchSlab(0.5f, 1, 0.2f, kNight).At(0, height - 2, 0.92f * radius).Ringed(5) +
           Pennant(kGold).At(0, height + cap - 0.3f, 0);
}

}  // namespace

Mesh House(Color roof) {
    // The door and window sit at z = 1.8, half the depth of 3.6, and must follow it. At x = 1.2
    // the roof is at 2.8 + 1.9 * (1 - 1.2 / 2.1) = 3.61, so a chimney from 3.3 has its foot
    // hidden.
    return Cottage({4.2f, 2.8f, 3.6f}, 1.9f, roof) + ClosedDoorway().At(-0.8f, 0, 1.8f) +
           FlowerWindow().At(1.1f, 1.6f, 1.8f) + Chimney().At(1.2f, 3.3f, -0.6f);
}

Mesh Home() {
    // The dark of the doorway ends just behind where the door hangs.
    return Cottage({5.4f, 3, 4.6f}, 2.2f, kOrange) + Doorway().At(0, 0, 2.32f) +
           FlowerWindow().At(1.75f, 1.6f, 2.3f).Twinned() + Chimney().At(-1.5f, 3.7f, -0.6f);
}

Model Door() {
    constexpr float kOpenAngle = -105;
    // The keys at 0 and 1 make t span the whole clip; equal angles hold the leaf still.
    const auto swing = [](float from, float to) {
        return [=](float t) { return Pose{{"Leaf", {.angles = {0, Keyed(t, {{0, from}, {1, to}}), 0}}}}; };
    };
    Model door("Door");
    // The point is the hinge, at the leaf's edge. The mesh stays in the model's coordinates and is
    // not shifted to suit the hinge.
    door.nodes.push_back({"Leaf", "", {-kDoorWidth / 2, 0, 0}, DoorLeaf()});
    // DoorClose starts at the angle where DoorOpen ends, so one can follow the other without a
    // jump.
    door.clips = {{"Default", 0.1f, "Loop", swing(0, 0)},
                  {"DoorOpen", 0.8f, "Clamp", swing(0, kOpenAngle)},
                  {"DoorClose", 0.8f, "Clamp", swing(kOpenAngle, 0)}};
    return door;
}

Mesh GuildHall() {
    const Color roof = kBlue.Darker(0.15f);
    const Mesh crest =
        Prism({{0, -0.6f}, {0.45f, -0.2f}, {0.45f, 0.4f}, {-0.45f, 0.4f}, {-0.45f, -0.2f}}, 0.16f, kGold);
    // The turned wing runs 4.3 to either side along x, and the turrets stand at its front corners.
    // The red copy of the crest is smaller but 1.3 times as deep, so it shows in front of the
    // gold.
    return Cottage({5.4f, 4.6f, 6}, 2.8f, roof) +
           Cottage({4.2f, 3.2f, 8.6f}, 1.8f, roof).Turned(0, 90, 0).At(0, 0, -0.6f) +
           Turret(1.1f, 5.6f, kRed).At(4.2f, 0, 1.6f).Twinned() + ClosedDoorway().Scaled(1.3f).At(0, 0, 3) +
           (crest + crest.Scaled(0.7f, 0.7f, 1.3f).Painted([](const Triangle&) { return kRed; })).At(0, 3.9f, 3.05f) +
           Window().At(1.85f, 1.7f, 3).Repeated(2, {0, 1.8f, 0}).Twinned();
}

Mesh Tower() {
    // Doubling the depth brings the flat door out of the round wall: the leaf's face reaches 1.5 +
    // 2 * 0.15 = 1.8, past the foot's radius of 1.79.
    return Turret(1.6f, 6.2f, kPurple) + ClosedDoorway().Scaled(0.75f, 0.9f, 2).At(0, 0, 1.5f);
}

Model Windmill() {
    const Vec3 hub{0, 5.9f, 1.9f};
    // The battens lie at 0.85, 1.75, 2.65 and 3.55, from the lower to the upper edge of the cloth.
    const Mesh sail = Block({0.14f, 3.6f, 0.12f}, kBark) + Block({0.85f, 2.7f, 0.05f}, kCream).At(0.48f, 0.85f, 0) +
                      Box({0.95f, 0.06f, 0.09f}, kWood).At(0.48f, 0.85f, 0).Repeated(4, {0, 0.9f, 0});
    // Ringed copies around the y axis, so the sail is laid down first and the finished cross is
    // stood up again to face +z.
    const Mesh sails = sail.Turned(-90, 0, 0).Ringed(4).Turned(90, 0, 0).Turned(0, 0, 30) + Ball(0.3f, kRed, 6);

    // The two wall profiles share the point {1.9, 0.8}, which leaves no gap. The windows lean by 6
    // degrees before they are ringed, close to the wall's own slope of 0.55 over 4.8.
    Model mill("Windmill", Lathe({{2, 0}, {1.9f, 0.8f}}, kStone) + Lathe({{1.9f, 0.8f}, {1.35f, 5.6f}}, kPlaster) +
                               Lathe({{0, 5.5f}, {1.7f, 5.5f}, {1.2f, 6.7f}, {0, 7.7f}}, kRed) +
                               ClosedDoorway().Scaled(0.75f, 0.9f, 2).At(0, 0, 1.7f) +
                               Window().Scaled(0.7f).Turned(-6, 0, 0).At(0, 3.4f, 1.5f).Ringed(4) +
                               Rod({0, hub.y, 1}, hub, 0.16f, 0.16f, kBark));
    mill.nodes.push_back({"Sails", "", hub, sails.At(hub)});
    // A full turn ends where it began, so the loop has no jump.
    mill.clips = {{"Turn", 8, "Loop", [](float t) { return Pose{{"Sails", {.angles = {0, 0, 360 * t}}}}; }}};
    return mill;
}

Mesh Stall() {
    Mesh stall =
        Block({2.6f, 0.85f, 0.8f}, kWood).At(0, 0, 0.45f) + Block({2.8f, 0.1f, 1}, kBark).At(0, 0.85f, 0.45f) +
        (Block({0.12f, 2.3f, 0.12f}, kBark).At(1.3f, 0, 0.85f) + Block({0.12f, 2.8f, 0.12f}, kBark).At(1.3f, 0, -0.8f))
            .Twinned();
    for (int i = 0; i < 7; ++i) {
        const Color stripe = i % 2 == 0 ? kRed : kCream;
        // The 17 degrees follow the posts, whose tops drop 0.5 over 1.65 from back to front. The
        // scallop hangs upside down from the front edge, at about 2.58 - 1.05 * sin(17) = 2.27.
        stall += (Box({0.43f, 0.06f, 2.1f}, stripe).Turned(17, 0, 0).At(0, 2.58f, 0) +
                  ArchSlab(0.43f, 0.3f, 0.05f, stripe).Turned(0, 0, 180).At(0, 2.29f, 1))
                     .At(0.43f * (i - 3), 0, 0);
    }
    float x = -0.85f;
    for (const Color fruit : {kRed, kGold, kGreen}) {
        // The crates rest on the counter's top, 0.85 + 0.1 = 0.95.
        stall +=
            (Block({0.7f, 0.14f, 0.6f}, kSand) + Ball(0.13f, fruit, 6).At(0.15f, 0.2f, 0).Ringed(3)).At(x, 0.95f, 0.5f);
        x += 0.85f;
    }
    return stall;
}

Mesh Tent() {
    // The cream prism is smaller but 0.04 deeper than the teal one, so it shows at both ends
    // inside a teal border. The dark opening is at the front only.
    return Prism({{-1.5f, 0}, {1.5f, 0}, {0, 2}}, 2.8f, kTeal) +
           Prism({{-1.2f, 0}, {1.2f, 0}, {0, 1.7f}}, 2.84f, kCream) +
           Prism({{-0.5f, 0}, {0.5f, 0}, {0, 1.5f}}, 0.1f, kInk).At(0, 0, 1.4f) +
           Rod({0, 2, -1.6f}, {0, 2, 1.6f}, 0.07f, 0.07f, kBark);
}

}  // namespace rivod::art
