/*
 * Shapes three creatures and hands each to BuildActor as a set of body parts with a gait and a few
 * measures. Each part pairs a point, such as a hip or neck, with a mesh already in place in the
 * creature's own coordinates, so moving a part means changing both. The creatures stand on y = 0
 * and face +z. Arm and leg are given for the +x side only. The named fields must keep the order of
 * their declaration, as C++ demands.
 */
#include "models/actor.h"
#include "shape/solids.h"

namespace rivod::art {

namespace {

// The limb thins from 1.15 * radius at the hip to 0.8 * radius near the ground. One hip value sets
// both the limb's point and the top of the rod, so the two cannot drift apart. The foot's middle
// is at 0.075 and its half height is 0.08, so it dips just below the ground.
Limb Paw(Vec3 hip, float radius, Color upper, Color foot) {
    return {hip, Rod({hip.x, 0.08f, hip.z}, hip, radius * 0.8f, radius * 1.15f, upper, 6) +
                     Ball({radius * 1.1f, 0.08f, radius * 1.35f}, foot, 6).At(hip.x, 0.075f, hip.z + 0.025f)};
}

Mesh Cheeks(Vec3 right, Color color = kPink) {
    // The given cheek is the one on the +x side; Twinned adds its mirror image.
    return Ball({0.05f, 0.032f, 0.025f}, color, 6).At(right).Twinned();
}

/// Grows from the origin along +x.
Mesh LeafBlade(float length, Color color) {
    // A ball is centred on its middle, so moving it by half its length puts the root at the
    // origin, where later turns pivot.
    return Ball({length / 2, length / 14, length / 4}, color, 6).At(length / 2, 0, 0);
}

}  // namespace

Model Emberfox() {
    // The ear is tilted while its base is at the origin and then moved to the head, so the tilt
    // does not swing it away. The dark inner cone sits 0.045 forward to show in front of the
    // orange one.
    const Mesh ear = (Cone(0.16f, 0.36f, kOrange, 4).Scaled(1, 1, 0.6f) +
                      Cone(0.1f, 0.25f, kInk, 4).Scaled(1, 1, 0.5f).At(0, 0.02f, 0.045f))
                         .Turned(0, 0, -20)
                         .At(0.16f, 0.93f, 0.26f);
    const Mesh head = SoftBox({0.58f, 0.48f, 0.48f}, 0.18f, kOrange).At(0, 0.76f, 0.3f) + ear.Twinned() +
                      Ball({0.15f, 0.09f, 0.13f}, kCream).At(0, 0.66f, 0.52f) +
                      Ball(0.036f, kInk, 6).At(0, 0.7f, 0.64f) +
                      Rod({0.16f, 0.67f, 0.38f}, {0.42f, 0.62f, 0.33f}, 0.13f, 0, kCream).Twinned() +
                      Eyes({0.135f, 0.8f, 0.535f}, 0.066f) + Rod({0, 0.94f, 0.42f}, {0, 1.14f, 0.4f}, 0.08f, 0, kGold);
    // Red and gold meet at the shared point {0.17, 0.54}, so the flame changes colour without a
    // gap.
    const Mesh flame = Lathe({{0, 0}, {0.15f, 0.14f}, {0.22f, 0.34f}, {0.17f, 0.54f}}, kRed, 7) +
                       Lathe({{0.17f, 0.54f}, {0.08f, 0.7f}, {0, 0.9f}}, kGold, 7) +
                       Rod({0.1f, 0.42f, 0}, {0.24f, 0.72f, 0}, 0.1f, 0, kGold).Ringed(3);
    // castPoint lies just ahead of the nose, which ends at 0.64 + 0.036 = 0.676. The flame leans
    // back about its own foot before it is moved to the tail's root.
    return BuildActor("Emberfox", {.gait = Anatomy::Gait::FourLegs,
                                   .height = 1.2f,
                                   .shadowRadius = 0.6f,
                                   .castPoint = {0, 0.66f, 0.7f},
                                   .torso = {{0, 0.4f, -0.1f},
                                             Ball({0.23f, 0.21f, 0.38f}, kOrange).At(0, 0.41f, -0.05f) +
                                                 Ball({0.17f, 0.18f, 0.13f}, kCream).At(0, 0.42f, 0.24f)},
                                   .head = {{0, 0.55f, 0.22f}, head},
                                   .tail = {{0, 0.46f, -0.34f}, flame.Turned(-35, 0, 0).At(0, 0.42f, -0.33f)},
                                   .arm = Paw({0.13f, 0.36f, 0.15f}, 0.075f, kOrange, kInk),
                                   .leg = Paw({0.14f, 0.38f, -0.26f}, 0.085f, kOrange, kInk)});
}

Model Sproutle() {
    constexpr Color kHide = 0xb5dc78;
    // The dome starts at 0.32 and the rim ends at 0.36 with the same radius of 0.46, so they
    // overlap and no slit opens between them.
    const Mesh dome = Lathe({{0.46f, 0.32f}, {0.43f, 0.52f}, {0.27f, 0.7f}, {0, 0.77f}}, kPine).Mottled(0.12f);
    const Mesh rim = Lathe({{0, 0.16f}, {0.38f, 0.19f}, {0.52f, 0.28f}, {0.46f, 0.36f}}, kSand);
    // The first turn rolls the blade about its own length, which runs along x, and the second
    // raises its tip. Merging or swapping the two could change the pose.
    const Mesh sprout = Rod({0, 0.72f, 0}, {0, 1, 0}, 0.04f, 0.03f, kLeaf) +
                        LeafBlade(0.46f, kGreen).Turned(50, 0, 0).Turned(0, 0, 25).At(0, 0.96f, 0).Twinned() +
                        Ball({0.08f, 0.11f, 0.08f}, kPink, 6).At(0, 1.09f, 0);
    const Mesh head = SoftBox({0.48f, 0.42f, 0.44f}, 0.16f, kHide).At(0, 0.56f, 0.48f) +
                      Eyes({0.115f, 0.6f, 0.695f}, 0.06f) + Cheeks({0.16f, 0.5f, 0.675f}) +
                      Prism({{-0.06f, 0}, {0, -0.04f}, {0.06f, 0}}, 0.02f, kInk).At(0, 0.5f, 0.7f);
    // The shell parts are built around the y axis and moved back by 0.1 together. The rim then
    // reaches z = -0.1 - 0.52 = -0.62, which covers the tail's root at -0.5.
    return BuildActor("Sproutle",
                      {.gait = Anatomy::Gait::FourLegs,
                       .height = 1.2f,
                       .shadowRadius = 0.72f,
                       .castPoint = {0, 0.5f, 0.76f},
                       .torso = {{0, 0.35f, -0.1f}, (dome + rim + sprout).At(0, 0, -0.1f)},
                       .head = {{0, 0.42f, 0.3f}, head},
                       .tail = {{0, 0.26f, -0.5f}, Rod({0, 0.26f, -0.5f}, {0, 0.3f, -0.8f}, 0.09f, 0, kHide)},
                       .arm = Paw({0.27f, 0.26f, 0.17f}, 0.105f, kHide, kHide),
                       .leg = Paw({0.27f, 0.26f, -0.35f}, 0.105f, kHide, kHide)});
}

Model Puddlet() {
    // Radius 0 at both ends closes the body. Its lowest point is 0.03 above the ground, and the
    // feet reach down the rest of the way.
    const Mesh drop = Lathe({{0, 0.03f},
                             {0.32f, 0.05f},
                             {0.47f, 0.22f},
                             {0.49f, 0.42f},
                             {0.43f, 0.62f},
                             {0.28f, 0.8f},
                             {0.13f, 0.94f},
                             {0, 0.96f}},
                            kSea, 12);
    // The face is added to the torso and not to the head, so it belongs to the body and not to the
    // crest.
    const Mesh face =
        Eyes({0.16f, 0.52f, 0.43f}, 0.085f) + Cheeks({0.27f, 0.4f, 0.39f}) +
        Prism({{-0.06f, 0}, {-0.03f, -0.06f}, {0.03f, -0.06f}, {0.06f, 0}}, 0.03f, kNight).At(0, 0.42f, 0.47f) +
        Ball({0.26f, 0.13f, 0.12f}, kIce).At(0, 0.2f, 0.35f);
    // The rod starts at 0.88, inside the drop, whose tip is at 0.96, so the joint stays hidden.
    const Mesh crest =
        Rod({0, 0.88f, 0}, {0.07f, 1.12f, 0}, 0.17f, 0.03f, kSea, 8) + Ball(0.07f, kIce, 6).At(0.1f, 1.18f, 0);
    return BuildActor(
        "Puddlet",
        {.gait = Anatomy::Gait::Bouncing,
         .height = 1.2f,
         .shadowRadius = 0.64f,
         .castPoint = {0, 0.4f, 0.55f},
         .torso = {{0, 0.3f, 0}, drop + face},
         .head = {{0, 0.85f, 0}, crest},
         .tail = {{0, 0.2f, -0.4f}, LeafBlade(0.36f, kIce).Turned(0, 62, 30).At(0, 0.2f, -0.4f).Twinned()},
         .arm = {{0.42f, 0.42f, 0}, LeafBlade(0.36f, kBlue).Turned(70, 0, 0).Turned(0, 0, -30).At(0.4f, 0.44f, 0.03f)},
         .leg = {{0.2f, 0.15f, 0.1f}, Ball({0.12f, 0.06f, 0.16f}, kBlue, 6).At(0.2f, 0.055f, 0.27f)}});
}

}  // namespace rivod::art
