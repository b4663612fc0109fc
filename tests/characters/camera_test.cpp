/*
 * Checks the shared camera module, which writes position, rotation and field of view onto the main
 * camera, and the components that steer it by animation, touch or a followed target. Most tests
 * set values on the module or a component, let frames pass so that these reach the camera, and
 * then read the real one through Eye. CameraTest swaps main cameras with UseCamera. FollowTest
 * adds a target and a follow camera, which stays idle until an animation has ended.
 */
#include "characters/camera/camera_near_plane.h"
#include "characters/camera/head_look_camera.h"
#include "characters/camera/lerp_move_camera.h"
#include "characters/camera/sub_camera.h"
#include "characters/camera/touch_camera.h"
#include "characters_fixture.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweenable.h"
#include "framework/behaviours/bezier_curve.h"
#include "support/interface.h"

namespace rivod::test {
namespace {

using engine::LayerMask;
using engine::Quaternion;

class CameraTest : public CharactersTest {
protected:
    /// In place of the present one.
    void UseCamera(std::string_view json) {
        // The old camera goes inactive first, so that the new one takes over the tag without a
        // rival when the module looks for it in the frame below. The camera may sit on a child,
        // which lets the JSON put a rig above it.
        m_camera->Object()->SetActive(false);
        m_camera = Spawn(json)->GetComponentInChildren<engine::Camera>();
        m_camera->Object()->SetTag(std::string(engine::kMainCameraTag));
        Frames();
    }

    // Fetched anew on each call, since UseCamera replaces m_camera.
    engine::Transform& Eye() { return *m_camera->GetTransform(); }
    static engine::InputQueue& Hand() { return engine::Service<engine::InputQueue>(); }
};

TEST_F(CameraTest, WritesItsLayersOntoCameraAndRig) {
    UseCamera(R"({"position": [10, 0, 0], "children": [{"name": "Rig", "rotation": [0, 90, 0],
        "children": [{"components": [{"type": "Camera", "fieldOfView": 40}]}]}]})");
    m_module->SetPos({10, 1, 2});
    m_module->SetRot(Quaternion::Identity());
    m_module->RotOffset = Quaternion::Euler(90, 0, 0);
    m_module->ParentPosOffset = {0, 5, 0};
    m_module->FovOffset = 5;
    Frames();
    // The height of 1 and the rig offset of 5 add up to 6. The rotation holds in world space: the
    // rig's own yaw of 90 degrees leaves no trace, and the offset's pitch of 90 points the camera
    // straight down. The field of view is 40 + 5.
    EXPECT_THAT(Eye().Position(), Near({10, 6, 2}));
    EXPECT_THAT(Eye().Forward(), Near({0, -1, 0}));
    EXPECT_EQ(m_camera->FieldOfView(), 45);

    // With Enable off, neither the position nor the field of view of 10 is written, but the rig
    // still moves from x = 10 to 20 and carries the camera along.
    m_module->Enable = false;
    m_module->SetPos({});
    m_module->Fov = 10;
    m_module->SetParentPos({20, 0, 0});
    Frames();
    EXPECT_THAT(Eye().Position(), Near({20, 6, 2})) << "only the rig follows";
    EXPECT_EQ(m_camera->FieldOfView(), 45);
}

TEST_F(CameraTest, ANewCameraPutsTheOldOneBack) {
    UseCamera(R"({"children": [{"position": [1, 2, 3], "components": [{"type": "Camera", "cullingMask": 6},
        {"type": "ResetCameraTransform"}]}]})");
    const auto old = m_camera;
    m_module->SetPos({9, 9, 9});
    m_module->SetParentPos({4, 0, 0});
    m_module->ActiveCamera(false);
    // The mask of 6 is already saved and the camera's own is 0 by now. Saving again would put the
    // 0 over the 6, which the check after the swap expects back, so the call only reports.
    m_module->ActiveCamera(false);
    EXPECT_TRUE(m_log.Contains("[ActiveCamera]MaskCache not zero"));
    Frames();
    EXPECT_EQ(old->CullingMask().bits, 0);

    UseCamera(R"({"position": [0, 7, 0], "components": [{"type": "Camera", "cullingMask": 1}]})");
    // The old camera carries ResetCameraTransform and returns to its starting place in the world,
    // so the shift of its parent by 4 is undone as well.
    EXPECT_THAT(old->GetTransform()->Position(), Near({1, 2, 3}));
    EXPECT_EQ(old->CullingMask().bits, 6);
    EXPECT_THAT(m_module->Pos(), Near({0, 7, 0}));

    m_module->ActiveCamera(false);
    // The camera is destroyed while hidden. The calls up to the next camera must cope with there
    // being none.
    engine::DestroyImmediate(m_camera->Object());
    m_module->SaveFov();
    m_module->CreateBlackCamera();
    m_module->ShowBlackCamera(true);
    m_module->SetParentScale({2, 2, 2});
    const auto next = MakeMainCamera();
    Frames();
    m_module->ActiveCamera(true);
    EXPECT_EQ(next->CullingMask(), LayerMask::Everything()) << "the dead camera's mask is forgotten";
}

TEST_F(CameraTest, OneAnimationHoldsTheToken) {
    std::string stopped;
    m_module->StartCameraAnim(1, [&] { stopped += "a"; });
    // A stop with a token other than the holder's is ignored.
    m_module->StopCameraAnim(2);
    EXPECT_EQ(stopped, "");
    // Starting again under a held token stops the holder first, which adds the "a". The new
    // callback stops its own token from inside, so the token has to be free before the callback
    // runs, or "b" would be added without end.
    m_module->StartCameraAnim(1, [&] {
        stopped += "b";
        m_module->StopCameraAnim(1);
    });
    m_module->StopCameraAnim(1);
    // The token is free here, so no old callback runs a second time, and a null callback is
    // accepted.
    m_module->StartCameraAnim(3, nullptr);
    EXPECT_EQ(stopped, "ab");
}

TEST_F(CameraTest, TheTiltFollowsAChangeAndFades) {
    UseCamera(R"({"components": [{"type": "Camera"}, {"type": "GravityCameraCfg"}]})");
    Hand().SetAcceleration({1, 0, 0});
    Frames();
    EXPECT_NEAR(engine::DeltaAngle(0, Eye().EulerAngles().y), -7.5, 0.01);
    // The acceleration still has its new value, so the return to level shows that the tilt answers
    // the change and not the lasting lean.
    RunFor(3);
    EXPECT_THAT(Eye().Forward(), Near({0, 0, 1}));
}

TEST_F(CameraTest, FitsOtherScreens) {
    const std::string split = R"({"components": [{"type": "Camera"}, {"type": "AdjustSplitCamera"}]})";
    engine::Screen::SetResolution(1500, 750);
    const auto band = Spawn(split)->GetComponent<engine::Camera>();
    // The screen is 2:1. A width of 0.8893 times 2 gives the band an aspect of about 1.779, and
    // the rest is split evenly, 0.0553 on each side.
    EXPECT_NEAR(band->Viewport().x, 0.0553, 1e-4);
    EXPECT_NEAR(band->Viewport().width, 0.8893, 1e-4);

    engine::Screen::SetResolution(750, 1000);
    EXPECT_NEAR(Spawn(split)->GetComponent<engine::Camera>()->FieldOfView(), 75.2, 0.05);
    // Both expected angles fit a half angle whose tangent grows by 1000/750: tan(22.5) times 4/3
    // belongs to 28.9 degrees, so 57.8 in full. A view of 60 degrees gives 75.2 in the same way.
    UseCamera(R"({"components": [{"type": "Camera", "fieldOfView": 45}, {"type": "AdjustCamFovCfg"}]})");
    // Losing the camera and finding it again must not apply the factor twice, which would give
    // about 72.7.
    m_camera->SetEnabled(false);
    m_module->GetCamera();
    m_camera->SetEnabled(true);
    Frames(2);
    EXPECT_NEAR(m_camera->FieldOfView(), 57.8, 0.05) << "widened once";
}

TEST_F(CameraTest, AnOverlayTakesItsLayersAndGivesThemBack) {
    // The unknown layer name adds nothing to the mask.
    const auto overlay = SubCamera::CreateSubCamera("Overlay", {"Character", "NoSuchLayer"});
    const LayerMask characters = LayerMask::Of({"Character"});
    EXPECT_FALSE(overlay->Object()->ActiveSelf());
    // While the overlay is shown, the main camera gives up exactly these layers, so the characters
    // are not drawn by both.
    overlay->ShowSubCamera(true);
    EXPECT_EQ(overlay->Sub_Camera()->CullingMask(), characters);
    EXPECT_EQ(m_camera->CullingMask(), ~characters);
    overlay->SetMainCameraPos({1, 2, 3});
    EXPECT_THAT(overlay->GetTransform()->Position(), Near({1, 2, 3}));
    EXPECT_THAT(m_module->Pos(), Near({1, 2, 3}));
    overlay->ShowSubCamera(false);
    EXPECT_EQ(m_camera->CullingMask(), LayerMask::Everything());
}

TEST_F(CameraTest, TheNearPlaneTakesOnlyPointsBehindIt) {
    const CameraNearPlane plane(*m_camera);
    Vector3 projected;
    // The camera looks along z from the origin, so the point lands on the plane z = 0.3 with x and
    // y kept. The refused point below sets the result back to zero, so the caller is not left with
    // the old one.
    EXPECT_TRUE(plane.ProjectPoint({1, 2, -4}, projected));
    EXPECT_THAT(projected, Near({1, 2, 0.3f}));
    EXPECT_FALSE(plane.ProjectPoint({1, 2, 5}, projected));
    EXPECT_THAT(projected, Near({}));
}

TEST_F(CameraTest, AnEasedMoveReportsOnceAndPansAreHeard) {
    UseCamera(
        R"({"position": [0, 0, 10], "components": [{"type": "Camera"}, {"type": "LerpMoveCamera", "m_fSpeed": 0.1}]})");
    const auto mover = m_camera->GetComponent<LerpMoveCamera>();
    int arrivals = 0;
    // Asks for another move from inside the report. The single arrival and the end position below
    // show that this request is not taken up.
    mover->OnMoveFinished = [&] {
        ++arrivals;
        mover->MoveTo({}, {});
    };
    mover->MoveTo({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    Frames(6);
    // A straight line between the two ends would pass the origin at a distance of about 7.07.
    EXPECT_NEAR(m_module->Pos().Length(), 10, 0.01) << "on an arc about the origin";
    RunFor(3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_THAT(Eye().Position(), Near({10, 0, 0}, 0.01f));

    Vector3 pan;
    mover->OnPanFinished = [&](Vector3 way) { pan = way; };
    Drag({300, 300}, {700, 300});
    EXPECT_GT(pan.x, 300);
}

TEST_F(CameraTest, FingersOrbitAndPinchInFrontOfObstacles) {
    const auto orbit = Make<TouchCamera>();
    orbit->Active(true);
    EXPECT_TRUE(m_log.Contains("[TouchCamera]no this node"));
    Spawn(R"({"name": "BattleCamera", "children": [{"name": "Node5_BattleTactics"}]})");
    // The spot at this distance behind the node, which stands at the origin, when looking at it
    // with this pitch and yaw.
    const auto placeAt = [](float pitch, float yaw, float distance) {
        return Near(Quaternion::Euler(pitch, yaw, 0) * Vector3::Back() * distance, 0.01f);
    };
    // Set before the activation, which now finds its node: 10 is the distance that the drag below
    // has to keep.
    m_module->SetPos({0, 0, -10});
    m_module->SetRot(Quaternion::Euler(30, 0, 0));
    orbit->Active(true);
    // 100 to the right give 10 degrees of yaw, and the long stroke upward ends at a pitch of 15.
    Drag({300, 100}, {400, 700});
    EXPECT_THAT(Eye().Position(), placeAt(15, 10, 10));

    Hand().TouchDown(1, {500, 300});
    Hand().TouchDown(2, {600, 300});
    Frames(3);
    // The gap between the fingers grows from 100 to 150, which brings the camera from 10 to 8.
    Hand().TouchMove(2, {650, 300});
    Frames(2);
    EXPECT_THAT(Eye().Position(), placeAt(15, 10, 8));

    // The near face lies at z = -12.5 + 0.5 = -12. Closing the gap to 10 sends the camera outward
    // until it meets this face.
    Spawn(
        R"({"layer": "SceneObstacle", "position": [0, 0, -12.5], "components": [{"type": "BoxCollider", "size": [40, 40, 1]}]})");
    Hand().TouchMove(2, {510, 300});
    Frames();
    EXPECT_NEAR(Eye().Position().z, -12, 0.01);
}

class FollowTest : public CameraTest {
protected:
    // Runs after the member initializers, so the target and the camera exist. With no
    // configuration passed, the one on the camera's own object applies.
    FollowTest() { m_follow->SetTarget(m_target, nullptr, false); }

    // Passes through an animation that ends at once, because the follow camera starts to work when
    // one has ended. With the immediate flag it jumps to its place, where it would otherwise
    // glide.
    void Snap() {
        m_follow->ChangeCameraImmediately = true;
        m_follow->CameraAniState(true, false);
        m_follow->CameraAniState(false, true);
        Frames();
    }

    Handle<engine::Transform> m_target = SceneObject::Create()->GetTransform();
    Handle<HeadLookCamera> m_follow =
        Spawn(R"({"name": "Follow", "components": [{"type": "HeadLookCamera", "m_DistancePect_Init": 100},
            {"type": "HeadLookCameraConfigObj", "m_Config": {"m_YawAngle": 0, "m_CameraFOV": 33}}]})")
            ->GetComponent<HeadLookCamera>();
    // The place for 100 percent: 30 behind the target at a pitch of 30 degrees, about (0, 15,
    // -26).
    const Vector3 m_farthest = Quaternion::Euler(30, 0, 0) * Vector3{0, 0, -30};
};

TEST_F(FollowTest, WaitsUntilReleasedThenFollowsAlongItsCurve) {
    RunFor(1);
    // No animation has ended yet, so the camera has not left the origin.
    EXPECT_THAT(Eye().Position(), Near({}));
    Snap();
    EXPECT_THAT(Eye().Position(), Near(m_farthest));
    m_target->SetPosition({5, 0, 0});
    RunFor(12);
    EXPECT_THAT(Eye().Position(), Near(m_farthest + Vector3{5, 0, 0}, 0.01f));
    EXPECT_THAT(Eye().Forward(), Near(-m_farthest.Normalized()));
    EXPECT_EQ(m_camera->FieldOfView(), 33);

    // Huge offsets stop at the limits, 20 percent when going nearer and 100 when going away.
    m_follow->ChangeCameraDistanceByOffset(-1e4f);
    EXPECT_EQ(HeadLookCamera::Patch_DistancePect(), 20);
    RunFor(2);
    EXPECT_NEAR(Vector3::Distance(Eye().Position(), m_target->Position()), 6.5, 1);
    m_follow->ChangeCameraDistanceByOffset(1e4f);
    EXPECT_EQ(HeadLookCamera::Patch_DistancePect(), 100);
}

TEST_F(FollowTest, PointsOrbitAndAreasReshapeTheCurve) {
    Snap();
    const auto point = std::make_shared<HeadLookCameraConfig>();
    *point = {.m_Distance = 6, .m_YawAngle = 90, .m_PitchAngle = 0, .m_ChangeSpeed = 5};
    m_follow->SetTarget(m_target, point, false);
    RunFor(8);
    // A yaw of 90 degrees turns the offset (0, 0, -6) into (-6, 0, 0).
    EXPECT_THAT(Eye().Position(), Near({-6, 0, 0}, 0.02f));

    const auto area = std::make_shared<HeadLookCameraConfig>();
    *area = {.m_YawAngle = 0, .m_PitchAngle = 0, .m_ChangeSpeed = 5};
    // The places are the entries with even index and the odd ones stay zero. At 100 percent the
    // camera settles on the last place, (0, 4, -8).
    area->CurvePoints = {{}, {}, {0, 2, -4}, {}, {0, 4, -8}, {}};
    m_follow->SetTarget(m_target, area, true);
    Frames();
    EXPECT_EQ(m_follow->NowConfig()->m_YawAngle, 0) << "leaving a point snaps the configuration";
    RunFor(8);
    EXPECT_THAT(Eye().Position(), Near({0, 4, -8}, 0.02f));
}

TEST_F(FollowTest, StopsAtWallsAndTakesOverSmoothlyFromAnAnimation) {
    // Keeps the blend even over time, so that the change speed read half a second into it can be
    // predicted.
    engine::Tweenable::SetDefaultEase(engine::EaseType::Linear);
    Snap();
    m_follow->CameraAniState(true, false);
    // Moved as an animation would. The follow camera must leave it there and afterwards start from
    // this spot without a jump.
    Eye().SetPosition({40, 0, 0});
    Frames(5);
    m_follow->CameraAniState(false, false);
    Frames(2);
    EXPECT_THAT(Eye().Position(), Near({40, 0, 0}, 0.1f));
    RunFor(0.5);
    EXPECT_NEAR(m_follow->tempCameraChangeSpeed, 5.7, 0.3);

    m_follow->IsUseCameraBlock = true;
    // The wall at z = -4 has no tag and lets the camera through. The one tagged Block_01 has its
    // near face at -10.5 + 0.5 = -10 and stops the camera well short of -26.
    Spawn(R"({"children": [{"position": [0, 0, -4], "components": [{"type": "BoxCollider", "size": [40, 40, 1]}]},
        {"tag": "Block_01", "position": [0, 0, -10.5], "components": [{"type": "BoxCollider", "size": [40, 40, 1]}]}]})");
    RunFor(12);
    EXPECT_NEAR(Eye().Position().z, -10, 0.02);
}

TEST_F(FollowTest, AConfigurationOwnsItsRecordAndCurve) {
    const auto owner = m_follow->GetComponent<HeadLookCameraConfigObj>();
    // The copy needs a record of its own: the 70 written there must leave the 33 of the original
    // alone.
    const auto twin = engine::Instantiate(owner);
    twin->Config().m_CameraFOV = 70;
    EXPECT_EQ(owner->Config().m_CameraFOV, 33);
    EXPECT_THAT(owner->Config().m_Name, testing::Optional(testing::StartsWith("Follow")));
    EXPECT_EQ(twin->Curve()->PointCount(), 3);

    // Right after the call the third point is still at the far end of the curve, 30 behind.
    owner->LerpToNewCurve(std::vector<Vector3>(5), 1);
    EXPECT_THAT(owner->Curve()->Item(2)->LocalPosition(), Near({0, 0, -30}));
    owner->SetHasCurve(false);
    EXPECT_EQ(owner->GetTransform()->ChildCount(), 0);
    // Following without a curve is reported in the log.
    Snap();
    EXPECT_TRUE(m_log.Contains("m_HasCurve["));
}

}  // namespace
}  // namespace rivod::test
