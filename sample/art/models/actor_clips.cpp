/*
 * Describes twelve moves as functions of progress from 0 to 1 and turns them into clips for any
 * actor. A move's function returns a Stance in terms of a standing person, and ToPose scales that
 * to the gait and spreads it over the bones. ActorClips pairs each row of kMoves with such a
 * conversion. Nothing is kept between calls, so a clip can be sampled at any progress and in any
 * order.
 */
#include "models/actor.h"

namespace rivod::art {

namespace {

using Gait = Anatomy::Gait;

/// A moment of a clip, as a person would stand. For a limb, a negative pitch swings it forward.
struct Stance {
    // Shift and tilt move the whole body, +z being forward; angles are in degrees.
    Vec3 shift{};
    Vec3 tilt{};
    /// Above 0 tall and thin, below 0 squat and wide.
    float stretch = 0;
    // Multiplies the scale on all three axes, on top of stretch.
    float size = 1;
    Vec3 spine{};
    Vec3 head{};
    float wag = 0;
    float rightArmPitch = 0;
    float leftArmPitch = 0;
    /// Away from the body.
    float rightArmSpread = 0;
    float leftArmSpread = 0;
    // Pitches the legs in opposite directions; above 0 the right leg is forward.
    float stride = 0;
};

/// Rises from 0 to 1 and is back at 0 by the end.
float Held(float t, float from, float to) {
    return Keyed(t, {{0, 0}, {from, 1}, {to, 1}, {1, 0}});
}

/// A parabola that is 0 outside the two moments and 1 midway.
float Leap(float t, float from, float to) {
    const float along = (t - from) / (to - from);
    // Outside the span one factor is negative, and max cuts the product to 0. A quarter of the way
    // through it is 4 * 0.25 * 0.75 = 0.75.
    return std::max(0.f, 4 * along * (1 - along));
}

Stance Idle(float t, Gait) {
    // The constant 3 keeps the arms from swinging into the body as long as breath stays within -1
    // and 1.
    const float breath = Swing(t), spread = 3 + 3 * breath;
    return {.stretch = 0.018f * breath,
            .head = {2 * Swing(t, 1, 0.2f), 0, 2 * Swing(t, 1, 0.5f)},
            .wag = 12 * Swing(t, 2),
            .rightArmSpread = spread,
            .leftArmSpread = spread};
}

Stance Run(float t, Gait gait) {
    const float step = Swing(t);
    // A bouncing body leaves the ground once in each loop, from 0.15 to 0.85, instead of striding.
    if (gait == Gait::Bouncing) {
        return {.shift = {0, 0.3f * Leap(t, 0.15f, 0.85f), 0},
                .tilt = {8, 0, 0},
                .stretch = 0.07f * Swing(t, 1, -0.25f),
                .wag = 15 * step,
                .rightArmSpread = 30 * step,
                .leftArmSpread = 30 * step};
    }
    // Squaring step lifts the body at both extremes of the stride. The head hangs on the spine, so
    // its negative angles undo most of the spine's lean and twist. Each arm swings against the leg
    // on its side, which on four legs moves diagonal pairs together.
    return {.shift = {0, 0.07f * step * step, 0},
            .spine = {10, 8 * step, 0},
            .head = {-6, -6 * step, 0},
            .wag = 16 * step,
            .rightArmPitch = 45 * step,
            .leftArmPitch = -45 * step,
            .rightArmSpread = 6,
            .leftArmSpread = 6,
            .stride = 45 * step};
}

Stance Attack(float t, Gait gait) {
    // Both curves share their key moments: the body draws back to -0.4 while the arm rises to
    // -150, and at 0.5 the lunge peaks just as the arm comes down. Beasts and bouncers have no
    // overhead blow, and their limb follows the lunge.
    const float lunge = Keyed(t, {{0, 0}, {0.32f, -0.4f}, {0.5f, 1}, {0.65f, 1}, {1, 0}});
    const float blow = Keyed(t, {{0, 0}, {0.32f, -150}, {0.5f, -10}, {0.7f, -5}, {1, 0}});
    return {.shift = {0, 0.12f * Leap(t, 0.3f, 0.55f), 0.5f * lunge},
            .tilt = {10 * lunge, 0, 0},
            .spine = {10 * lunge, -25 * lunge, 0},
            .head = {8 * lunge, 18 * lunge, 0},
            .wag = 25 * lunge,
            .rightArmPitch = gait == Gait::TwoLegs ? blow : -50 * lunge,
            .leftArmPitch = 30 * lunge,
            .rightArmSpread = 15 * Held(t, 0.3f, 0.6f),
            .stride = 25 * lunge};
}

Stance Skill(float t, Gait) {
    const float gather = Keyed(t, {{0, 0}, {0.4f, 1}, {0.48f, 1}, {0.58f, 0}});
    const float release = Keyed(t, {{0.48f, 0}, {0.58f, 1}, {0.8f, 1}, {1, 0}});
    // gather fades and release grows over the same span, 0.48 to 0.58, so the arms pass straight
    // from -150 to -85. The leap also lands at 0.58.
    const float arms = -150 * gather - 85 * release;
    return {.shift = {0, 0.35f * Leap(t, 0.15f, 0.58f), 0.15f * release},
            .tilt = {-14 * gather + 8 * release, 0, 0},
            .stretch = 0.06f * gather - 0.05f * release,
            .head = {-15 * gather, 0, 0},
            .wag = 25 * Swing(t, 4),
            .rightArmPitch = arms,
            .leftArmPitch = arms,
            .rightArmSpread = 35 * gather,
            .leftArmSpread = 35 * gather};
}

Stance Hurt(float t, Gait) {
    const float recoil = Held(t, 0.2f, 0.3f);
    return {.shift = {0, 0, -0.2f * recoil},
            .tilt = {-12 * recoil, 0, 0},
            .stretch = -0.08f * recoil,
            .head = {-16 * recoil, 0, 8 * recoil},
            .rightArmSpread = 40 * recoil,
            .leftArmSpread = 40 * recoil};
}

Stance Death(float t, Gait gait) {
    const float reel = Keyed(t, {{0, 0}, {0.12f, 1}, {0.35f, 1}, {0.6f, 0}});
    // The dip to 0.9 after the first impact is a small rebound. The last key is 1 because the clip
    // is clamped and the body must stay down.
    const float fall = Keyed(t, {{0.3f, 0}, {0.6f, 1}, {0.68f, 0.9f}, {0.78f, 1}});
    Stance stance{.head = {-18 * reel, 20 * fall, 12 * reel * Swing(t, 4)},
                  .rightArmSpread = 30 * reel + 55 * fall,
                  .leftArmSpread = 30 * reel + 55 * fall,
                  .stride = 10 * fall};
    if (gait == Gait::Bouncing) {
        // The squash is multiplied by 2.5 in ToPose: -0.26 becomes -0.65, which leaves 0.35 of the
        // height.
        stance.stretch = 0.06f * reel - 0.26f * fall;
    } else if (gait == Gait::FourLegs) {
        // A beast rolls onto its side and a person falls on the back. Both are raised as they
        // turn, because the tilt alone would sink the body's thickness into the ground.
        stance.shift = {0.35f * fall, 0.33f * fall, 0};
        stance.tilt = {0, 0, 88 * fall};
    } else {
        stance.shift = {0, 0.22f * fall, 0.3f * fall};
        stance.tilt = {-8 * reel - 85 * fall, 0, 0};
    }
    return stance;
}

Stance Won(float t, Gait) {
    // Both hops are over by 0.85 while cheer stays at 1, so the clamped end stands with raised
    // arms.
    const float cheer = Keyed(t, {{0, 0}, {0.2f, 1}}), hop = Leap(t, 0.1f, 0.45f) + Leap(t, 0.5f, 0.85f);
    return {.shift = {0, 0.32f * hop, 0},
            .stretch = 0.05f * hop,
            .head = {-12 * cheer, 0, 0},
            .wag = 30 * Swing(t, 4),
            .rightArmSpread = 125 * cheer,
            .leftArmSpread = 125 * cheer,
            .stride = 15 * hop};
}

Stance Show(float t, Gait) {
    const float flourish = Keyed(t, {{0.55f, 0}, {0.8f, 1}});
    // The full turn of 360 ends facing forward again, and the flourish is what the clamped end
    // holds.
    return {.shift = {0, 0.4f * Leap(t, 0.1f, 0.65f), 0},
            .tilt = {0, Keyed(t, {{0.05f, 0}, {0.7f, 360}}), 0},
            .head = {-5 * flourish, 0, 10 * flourish},
            .wag = 25 * flourish,
            .rightArmSpread = 110 * flourish,
            .leftArmSpread = 25 * flourish};
}

Stance Born(float t, Gait) {
    const float spread = 80 * Leap(t, 0, 0.7f);
    // The size starts at 0.05 rather than 0, which keeps the scale from collapsing. The deepest
    // squash, at 0.68, follows the landing at 0.6.
    return {.shift = {0, 0.7f * Leap(t, 0, 0.6f), 0},
            .stretch = Keyed(t, {{0, 0.15f}, {0.55f, 0.03f}, {0.68f, -0.12f}, {0.85f, 0.03f}, {1, 0}}),
            .size = Keyed(t, {{0, 0.05f}, {0.35f, 1}}),
            .rightArmSpread = spread,
            .leftArmSpread = spread};
}

Stance Dash(float t, Gait) {
    const float rush = Held(t, 0.25f, 0.75f);
    return {.shift = {0, 0.15f * rush, 0},
            .tilt = {22 * rush, 0, 0},
            .head = {-15 * rush, 0, 0},
            .rightArmPitch = 55 * rush,
            .leftArmPitch = 55 * rush,
            .stride = 35 * rush};
}

Stance Wave(float t, Gait) {
    // Only the left arm is raised. ToPose scales its 115 to 57.5 for a bouncer and to about 17 for
    // a beast.
    return {.spine = {0, 0, -4},
            .head = {0, 0, -6 + 4 * Swing(t)},
            .wag = 28 * Swing(t, 3),
            .leftArmSpread = 115 + 18 * Swing(t, 2)};
}

Stance Collect(float t, Gait) {
    const float dig = Swing(t, 2);
    return {.spine = {35, 0, 0},
            .head = {14 + 6 * dig, 0, 0},
            .wag = 20 * dig,
            .rightArmPitch = -60 + 20 * dig,
            .leftArmPitch = -60 - 20 * dig};
}

Pose ToPose(const Stance& stance, Gait gait) {
    // Front legs carry weight, and a long or a round body bends little.
    const float reach = gait == Gait::FourLegs ? 0.7f : 1;
    const float spread = gait == Gait::TwoLegs ? 1 : gait == Gait::FourLegs ? 0.15f : 0.5f;
    const float bend = gait == Gait::TwoLegs ? 1 : 0.3f;
    const float stretch = stance.stretch * (gait == Gait::Bouncing ? 2.5f : 1);
    // Widening by half of what the height loses roughly keeps the volume: a stretch of 0.1 gives
    // 0.95 * 1.1 * 0.95, about 0.99. The stretch must stay above -1, or the height reaches zero.
    const Vec3 scale = stance.size * Vec3(1 - stretch / 2, 1 + stretch, 1 - stretch / 2);
    const float nod = gait == Gait::Bouncing ? 0.3f : 1;
    return {{bone::kWhole, {stance.shift, stance.tilt, scale}},
            {bone::kSpine, {.angles = stance.spine * bend}},
            {bone::kHead, {.angles = stance.head * nod}},
            {bone::kTail, {.angles = {0, stance.wag, 0}}},
            {bone::kRightArm, {.angles = {stance.rightArmPitch * reach, 0, stance.rightArmSpread * spread}}},
            {bone::kLeftArm, {.angles = {stance.leftArmPitch * reach, 0, -stance.leftArmSpread * spread}}},
            {bone::kRightLeg, {.angles = {-stance.stride * reach, 0, 0}}},
            {bone::kLeftLeg, {.angles = {stance.stride * reach, 0, 0}}}};
}

// A Loop move must have equal stances at progress 0 and 1, or it jumps at the seam. A Clamp move
// ends in the stance that is to be held.
struct Move {
    const char* suffix;
    float seconds;
    const char* wrap;
    Stance (*stanceAt)(float progress, Gait gait);
};

// The client takes a model's name from its first clip.
constexpr Move kMoves[] = {
    {"_Idle_01", 2, "Loop", Idle},      {"_Run_01", 0.6f, "Loop", Run},    {"_Atk_01", 0.8f, "Once", Attack},
    {"_Skill_01", 1.2f, "Once", Skill}, {"_Hurt_01", 0.4f, "Once", Hurt},  {"_Death_01", 1.4f, "Clamp", Death},
    {"_Won_01", 1.2f, "Clamp", Won},    {"_Show_01", 1.2f, "Clamp", Show}, {"_Born_01", 1, "Once", Born},
    {"_Dash_01", 0.4f, "Once", Dash},   {"_Wave_01", 1, "Loop", Wave},     {"_Collect_01", 1, "Loop", Collect}};

}  // namespace

std::vector<Clip> ActorClips(const std::string& name, Gait gait) {
    std::vector<Clip> clips;
    for (const Move& move : kMoves) {
        // The closure outlives this loop, so it takes copies of the move and the gait.
        clips.push_back({"Ani_" + name + move.suffix, move.seconds, move.wrap,
                         [=](float progress) { return ToPose(move.stanceAt(progress, gait), gait); }});
    }
    return clips;
}

}  // namespace rivod::art
