/*
 * Builds four characters from one shared body. Person fills an Anatomy with body parts, each given
 * a point and, except for the tail, a mesh. Hero, Elder, Merchant and Guard then add clothes, hair
 * and held things to those parts and hand the result to BuildActor. Parts are placed in the
 * coordinates of the whole standing figure, soles near y = 0 and face towards +z, so additions
 * have to fit the numbers used in Person.
 */
#include "models/actor.h"
#include "shape/solids.h"

namespace rivod::art {

namespace {

// The skin ball in Person and whatever is held share this point. The sleeve ends at its own
// numbers, 0.06 higher, and has to be changed along with it.
constexpr Vec3 kRightHand{0.35f, 0.58f, 0.02f};
constexpr Vec3 kLeftHand{-0.35f, 0.58f, 0.02f};
// Middle of the head. The face, hair and some headgear are offset from it, but the hats of Elder,
// Merchant and Guard also use plain heights that would not follow a change.
constexpr float kHeadY = 1.29f;
// Half the depth of the head, which puts its front at z = 0.29 and the features on the skin.
constexpr float kFaceZ = 0.29f;

// Only the arm and leg on the +x side are modelled here. The tail gets a point but no mesh; Hero
// is the one who gives it one.
Anatomy Person(Color coat, Color trousers, Color skin = kSkin) {
    const Vec3 shoulder{0.21f, 0.92f, 0};
    // Profile points are radius and height. Starting and ending at radius 0 closes the tunic below
    // and above.
    const Mesh tunic = Lathe({{0, 0.42f}, {0.29f, 0.42f}, {0.23f, 0.64f}, {0.23f, 0.88f}, {0.15f, 1}, {0, 1}}, coat) +
                       Cylinder(0.25f, 0.07f, kBark).At(0, 0.6f, 0);
    const Mesh face = Eyes({0.125f, kHeadY - 0.02f, kFaceZ}, 0.068f) +
                      Ball({0.05f, 0.028f, 0.02f}, kPink, 6).At(0.195f, kHeadY - 0.115f, kFaceZ - 0.02f).Twinned() +
                      Prism({{-0.04f, 0}, {-0.02f, -0.03f}, {0.02f, -0.03f}, {0.04f, 0}}, 0.02f, kRed.Darker(0.3f))
                          .At(0, kHeadY - 0.13f, kFaceZ);
    // The squash to 0.8 in depth brings the front of the 0.25 belt to z = 0.2. The buckle, from
    // 0.17 to 0.21, is added after the squash and so just shows through it.
    return {.castPoint = kRightHand + Vec3(0, 0, 0.1f),
            .torso = {{0, 0.55f, 0}, tunic.Scaled(1, 1, 0.8f) + Box({0.1f, 0.09f, 0.04f}, kGold).At(0, 0.635f, 0.19f)},
            .head = {{0, 1, 0},
                     SoftBox({0.66f, 0.6f, 2 * kFaceZ}, 0.18f, skin).At(0, kHeadY, 0) + face +
                         Ball({0.05f, 0.07f, 0.05f}, skin, 6).At(0.34f, kHeadY - 0.04f, 0.03f).Twinned()},
            .tail = {{0, 0.95f, -0.15f}},
            .arm = {shoulder, Rod(shoulder, {0.335f, 0.64f, 0.02f}, 0.08f, 0.085f, coat, 6) +
                                  Ball(0.085f, coat, 6).At(shoulder) + Ball(0.078f, skin, 6).At(kRightHand)},
            .leg = {{0.115f, 0.5f, 0},
                    Cylinder(0.088f, 0.36f, trousers, 6).At(0.115f, 0.16f, 0) +
                        SoftBox({0.19f, 0.19f, 0.28f}, 0.07f, kBark).At(0.115f, 0.095f, 0.035f)}};
}

Mesh Hair(Color color) {
    // The back piece reaches from z = -0.35 to 0.13, wider than the head but well short of the
    // face at 0.29.
    Mesh hair = SoftBox({0.72f, 0.5f, 0.48f}, 0.2f, color).At(0, kHeadY + 0.09f, -0.11f) +
                Ball({0.37f, 0.18f, 0.35f}, color, 10).At(0, kHeadY + 0.21f, 0);
    // Locks taper to a point over the forehead and fan outwards, all leaning a little to -x: 0.24
    // runs from x = 0.192 to 0.258, and -0.24 from -0.192 to -0.318.
    for (const float x : {-0.24f, -0.09f, 0.08f, 0.24f}) {
        hair += Rod({0.8f * x, kHeadY + 0.27f, 0.22f}, {1.2f * x - 0.03f, kHeadY + 0.06f, 0.31f}, 0.12f, 0, color);
    }
    return hair;
}

Mesh Sword() {
    // Four sides give a square section. The turn has to come before the squash in Sword's next
    // step, or the flat blade would stand askew to its guard.
    const Mesh blade = Lathe({{0.065f, 0.12f}, {0.075f, 0.55f}, {0, 0.7f}}, kSteel.Lighter(0.4f), 4).Turned(0, 45, 0);
    // The grip spans the origin, from y = -0.12 to 0.1, so the tilt pivots inside the fist. Moving
    // to the hand first would swing the sword round the figure's feet.
    return (blade.Scaled(0.35f, 1, 1) + Box({0.06f, 0.05f, 0.24f}, kGold).At(0, 0.1f, 0) +
            Cylinder(0.025f, 0.22f, kBark, 5).At(0, -0.12f, 0))
        .Turned(65, 12, 0)
        .At(kRightHand);
}

// `top` is drawn with its own origin where it meets the shaft. The hand holds the shaft 0.52 above
// its lower end, which leaves that end about 0.07 above the ground once tilted.
Mesh Staff(Color color, const Mesh& top) {
    return (Cylinder(0.028f, 1.4f, color, 5) + top.At(0, 1.4f, 0)).At(0, -0.52f, 0).Turned(10, 0, -9).At(kRightHand);
}

}  // namespace

Model Hero() {
    constexpr Color kHair = 0xa8582e;
    Anatomy body = Person(kBlue, kCream);
    body.hair = Hair(kHair) + Rod({0, 1.6f, 0}, {0.1f, 1.8f, 0.08f}, 0.09f, 0, kHair) +
                Rod({0, 1.6f, -0.08f}, {-0.12f, 1.75f, -0.14f}, 0.09f, 0, kHair);
    body.torso.mesh += Ball({0.23f, 0.075f, 0.21f}, kRed).At(0, 0.98f, 0);
    // The top edge lies at y = 0, so the turn swings the cloth from there and carries its lowest
    // point about 0.15 backwards, clear of the legs. Only then is it moved up to the shoulders.
    body.tail.mesh = Prism({{-0.27f, -0.5f}, {0, -0.56f}, {0.27f, -0.5f}, {0.16f, 0}, {-0.16f, 0}}, 0.03f, kRed)
                         .Turned(16, 0, 0)
                         .At(0, 0.98f, -0.17f);
    body.inRightHand = Sword();
    return BuildActor("Hero", body);
}

Model Elder() {
    Anatomy body = Person(kPurple, kPurple.Darker(0.3f));
    // Lengthens the tunic from 0.42 down to 0.2. The two overlap by 0.03 so that no gap shows
    // between them.
    body.torso.mesh += Lathe({{0, 0.2f}, {0.34f, 0.2f}, {0.28f, 0.45f}}, kPurple).Scaled(1, 1, 0.82f);
    // `hair` is left as Person made it; the white hair, beard and hat all become part of the head
    // mesh instead.
    body.head.mesh += SoftBox({0.7f, 0.42f, 0.36f}, 0.12f, kWhite).At(0, kHeadY, -0.16f) +
                      Rod({0, 1.16f, 0.2f}, {0, 0.74f, 0.3f}, 0.2f, 0, kWhite, 6) +
                      Rod({0, 1.19f, 0.31f}, {0.2f, 1.12f, 0.31f}, 0.05f, 0.015f, kWhite).Twinned() +
                      Lathe({{0, 1.46f}, {0.52f, 1.44f}, {0.33f, 1.54f}, {0.18f, 1.75f}}, kPurple.Darker(0.2f), 10) +
                      Rod({0, 1.72f, 0}, {0.1f, 1.98f, -0.1f}, 0.19f, 0, kPurple.Darker(0.2f), 10) +
                      Lathe({{0.36f, 1.52f}, {0.3f, 1.6f}}, kGold, 10);
    body.inRightHand = Staff(kBark, Ball(0.11f, kIce, 6));
    return BuildActor("Elder", body);
}

Model Merchant() {
    constexpr Color kHair = 0x4a3340;
    Anatomy body = Person(kOrange, kTeal.Darker(0.3f), 0xe0a878);
    body.hair = Hair(kHair) + Ball({0.1f, 0.16f, 0.1f}, kHair, 6).At(0.38f, 1.12f, -0.1f).Twinned();
    body.head.mesh += Ball({0.36f, 0.13f, 0.35f}, kTeal, 10).Turned(-8, 0, 10).At(-0.03f, 1.64f, -0.03f) +
                      Ball(0.06f, kGold, 6).At(-0.05f, 1.78f, -0.05f);
    // The pack spans z = -0.47 to -0.17 and so sinks slightly into the back, which lies near
    // -0.18.
    body.torso.mesh += Box({0.24f, 0.4f, 0.03f}, kCream).Turned(-6, 0, 0).At(0, 0.64f, 0.185f) +
                       SoftBox({0.5f, 0.46f, 0.3f}, 0.09f, kWood).At(0, 0.72f, -0.32f) +
                       Rod({-0.3f, 0.46f, -0.36f}, {0.3f, 0.46f, -0.36f}, 0.09f, 0.09f, kGreen, 6);
    return BuildActor("Merchant", body);
}

Model Guard() {
    Anatomy body = Person(kRed, kNight.Lighter(0.15f));
    body.head.mesh +=
        Lathe({{0, 1.42f}, {0.46f, 1.4f}, {0.39f, 1.48f}, {0.34f, 1.61f}, {0.18f, 1.71f}, {0, 1.74f}}, kSteel, 10) +
        SoftBox({0.72f, 0.4f, 0.36f}, 0.12f, kSteel.Darker(0.15f)).At(0, kHeadY, -0.15f) +
        Ball({0.05f, 0.13f, 0.22f}, kRed).At(0, 1.78f, -0.06f);
    body.torso.mesh += SoftBox({0.46f, 0.28f, 0.4f}, 0.11f, kSteel).At(0, 0.82f, 0);
    body.arm.mesh += Ball({0.13f, 0.09f, 0.12f}, kSteel, 6).At(0.27f, 0.92f, 0);
    // The spearhead starts 0.05 below its origin, so it sits over the end of the shaft.
    body.inRightHand = Staff(kWood, Lathe({{0, -0.05f}, {0.08f, 0.05f}, {0, 0.32f}}, kSteel, 4));
    // The blue disc is smaller but 0.015 thicker than the gold one, which leaves a gold rim. The
    // discs are built lying flat, then stood on edge and moved to the hand.
    body.inLeftHand =
        (Cylinder(0.24f, 0.04f, kGold, 10) + Cylinder(0.19f, 0.055f, kBlue, 10) + Cone(0.07f, 0.12f, kGold))
            .Turned(90, -50, 0)
            .At(kLeftHand + Vec3(-0.06f, 0.06f, 0.06f));
    return BuildActor("Guard", body);
}

}  // namespace rivod::art
