/*
 * Checks the engine's maths types against results worked out by hand: rotations, matrices, scalar
 * helpers, damping, curves, rays, colours and the random generator. Each test builds its own
 * values and shares nothing with the others, so their order does not matter. Many cases sit where
 * a formula breaks down, such as zero vectors, opposite directions, a flattened axis or NaN.
 */
#include "engine/math/math.h"

#include "engine/math/random.h"
#include "support/near.h"

namespace rivod::engine {
namespace {

using test::Near;

TEST(Quaternion, TurnsLeftHandedInTheOrderZXY) {
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Near(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Near(Vector3::Down()));
    // The order shows here: roll takes right to up, pitch takes up to forward, and yaw takes
    // forward back to right. Another order would end on another axis.
    EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Near(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0) * Vector3::Up(), Near(Vector3::Right()));
}

TEST(Quaternion, ReadsAnglesBackWithinOneTurn) {
    // At a pitch of 90 or -90 yaw and roll turn about the same axis, so just their sum or
    // difference can be read back. It is given as yaw with roll 0: 40 - 10 = 30 looking down, 40 +
    // 10 = 50 looking up.
    const std::pair<Vector3, Vector3> cases[] = {{{10, 200, 30}, {10, 200, 30}},
                                                 {{-10, -90, 0}, {350, 270, 0}},
                                                 {{0, 360, 0}, {}},
                                                 {{90, 40, 10}, {90, 30, 0}},
                                                 {{-90, 40, 10}, {270, 50, 0}}};
    for (const auto& [given, read] : cases) EXPECT_THAT(Quaternion::Euler(given).EulerAngles(), Near(read, 0.05f));
}

TEST(Quaternion, CopesWithZeroAndOppositeVectors) {
    for (const Vector3 direction : {Vector3::Back(), Vector3::Up(), Vector3::Down(), Vector3{1, 2, -3}.Normalized()}) {
        EXPECT_THAT(Quaternion::LookRotation(direction) * Vector3::Forward(), Near(direction));
        // Opposite vectors have a zero cross product, so the turn needs an axis chosen some other
        // way.
        EXPECT_THAT(Quaternion::FromTo(direction, -direction) * direction, Near(-direction));
    }
    EXPECT_THAT(Quaternion::LookRotation(Vector3::Back()) * Vector3::Up(), Near(Vector3::Up()));
    EXPECT_TRUE(Quaternion::LookRotation({}).Equals({}));
    EXPECT_TRUE(Quaternion::FromTo({}, Vector3::Up()).Equals({}));
    const Quaternion zero{0, 0, 0, 0};
    // An all-zero quaternion has no length to normalise by, yet must act as no rotation.
    EXPECT_THAT(zero * Vector3::One(), Near(Vector3::One()));
    EXPECT_THAT((zero * Quaternion::Euler(0, 90, 0)).EulerAngles(), Near({0, 90, 0}));
}

TEST(Quaternion, InterpolatesTheShortWay) {
    // The short way from 350 to 30 is 40 degrees through 0, so halfway is 10 and three quarters is
    // 20. A factor of 7 is clamped to the end.
    const Quaternion from = Quaternion::Euler(0, 350, 0), to = Quaternion::Euler(0, 30, 0);
    EXPECT_THAT(Quaternion::Lerp(from, to, 0.5f).EulerAngles(), Near({0, 10, 0}));
    EXPECT_THAT(Quaternion::Slerp(from, to, 0.75f).EulerAngles(), Near({0, 20, 0}));
    EXPECT_THAT(Quaternion::Slerp(from, to, 7).EulerAngles(), Near({0, 30, 0}));
    EXPECT_THAT(Quaternion::RotateTowards(from, to, 15).EulerAngles(), Near({0, 5, 0}));
    // Length and direction are blended apart: length 2 at 45 degrees gives the square root of 2 on
    // both axes.
    EXPECT_THAT(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f), Near({std::sqrt(2.f), std::sqrt(2.f), 0}));
}

TEST(Matrix4, InvertsMirroredAndFlattenedPoses) {
    const Quaternion turn = Quaternion::Euler(20, 50, 70);
    const Matrix4 mirrored = Matrix4::TRS({1, 2, 3}, turn, {-2, 0.01f, 3}),
                  flat = Matrix4::TRS({1, 2, 3}, turn, {2, 3, 0});
    EXPECT_THAT(mirrored.Inverse().MultiplyPoint(mirrored.MultiplyPoint({4, 5, 6})), Near({4, 5, 6}));
    // A z scale of 0 loses the 6 for good, so the inverse gives 0 there instead of dividing by
    // zero.
    EXPECT_THAT(flat.Inverse().MultiplyPoint(flat.MultiplyPoint({4, 5, 6})), Near({4, 5, 0}));

    Vector3 position, scale;
    Quaternion rotation;
    mirrored.Decompose(position, rotation, scale);
    EXPECT_THAT(scale, Near({-2, 0.01f, 3}));
    EXPECT_THAT(rotation.EulerAngles(), Near({20, 50, 70}));
    // At depth 10 a 90 degree view reaches 10 up and, at aspect 2, 20 sideways, so this is the far
    // corner.
    EXPECT_THAT(Matrix4::Perspective(90, 2, 1, 10).ProjectPoint({20, 10, 10}), Near({1, 1, 1}));
}

TEST(Scalars, RoundWrapAndClamp) {
    // Halves go to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(FloorToInt(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(NAN), 0);
    EXPECT_FLOAT_EQ(Repeat(-1, 4), 3);
    EXPECT_FLOAT_EQ(PingPong(5, 4), 3);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // With the bounds crossed, the lower one wins.
    EXPECT_EQ(Clamp(5, 7, 3), 7);
}

TEST(SmoothDamp, ComesExactlyToRestWithoutPassingItsTarget) {
    float value = 0, velocity = 0;
    // No time has passed, so the value must stay put without a division by the zero step.
    EXPECT_EQ(SmoothDamp(value, 10, velocity, 0.2f, kInfinity, 0), 0);
    for (int frame = 0; frame < 600; ++frame) {
        const float next = SmoothDamp(value, 10, velocity, 0.2f, kInfinity, 1.f / 60);
        ASSERT_THAT(next, testing::AllOf(testing::Ge(value), testing::Le(10)));
        value = next;
    }
    EXPECT_EQ(value, 10);
    EXPECT_EQ(velocity, 0);
    // The target counts as 370, so the result climbs past 350 and is not wrapped.
    EXPECT_GT(SmoothDampAngle(350, 10, velocity, 0.2f, kInfinity, 0.1f), 350);
}

TEST(Curve, FollowsItsTangentsAndHoldsItsEnds) {
    EXPECT_FLOAT_EQ(Curve::Linear(1, 2, 3, 6).Evaluate(1.5f), 3);
    // A quarter of the way: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), 0.15625f);
    EXPECT_EQ(Curve::Linear(1, 2, 3, 6).Evaluate(9), 6);
    // An infinite tangent turns the span into a step that holds the first key's value.
    EXPECT_EQ((Curve{{{0, 1, 0, kInfinity}, {1, 5}}}.Evaluate(0.9f)), 1);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Geometry, RaysMeetPlanesAndBoxesOnlyAhead) {
    const Plane ground(Vector3::Up(), Vector3{0, 1, 0});
    EXPECT_EQ(ground.Raycast({{0, 5, 0}, Vector3::Down()}), 4);
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, Vector3::Up()}));
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, Vector3::Right()}));
    const Bounds box{{0, 0, 5}, {2, 2, 2}};
    // The second vector is the full size, so the near face lies at 5 - 1 = 4.
    EXPECT_EQ(box.Raycast({{}, Vector3::Forward()}), 4);
    EXPECT_FALSE(box.Raycast({{2, 0, 0}, Vector3::Forward()}));
    EXPECT_THAT(box.Transformed(Matrix4::Rotate(Quaternion::Euler(0, 45, 0))).extents,
                Near({std::sqrt(2.f), 1, std::sqrt(2.f)}));
}

TEST(Color, ParsesDigitsAndNames) {
    EXPECT_EQ(Color32(*Color::Parse("#ff8000")), Color32(255, 128, 0));
    // Short forms double each digit: F, 8, 0, 4 become ff, 88, 00, 44.
    EXPECT_EQ(Color32(*Color::Parse("#F804")), Color32(255, 136, 0, 68));
    EXPECT_EQ(Color32(*Color::Parse("Orange")), Color32(255, 165, 0));
    for (const char* bad : {"", "#", "#12345", "#gg0000", "#-10000", "ff0000", "reddish"})
        EXPECT_FALSE(Color::Parse(bad)) << bad;
}

TEST(Random, RepeatsBySeedAndLeavesOutTheTopInteger) {
    Random first(7), second(7);
    std::set<int> upwards, downwards;
    for (int i = 0; i < 200; ++i) {
        upwards.insert(first.Range(1, 4));
        // The second bound is the one left out, whichever is larger.
        downwards.insert(first.Range(4, 1));
        ASSERT_LE(first.InsideUnitSphere().Length(), 1.0001f);
    }
    EXPECT_THAT(upwards, testing::ElementsAre(1, 2, 3));
    EXPECT_THAT(downwards, testing::ElementsAre(2, 3, 4));
    first.Seed(7);
    EXPECT_EQ(first.Value(), second.Value());
}

}  // namespace
}  // namespace rivod::engine
