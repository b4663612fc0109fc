// The island's life, camera and gestures. Its characters are in isle_players.cpp.
#include "scenes/maps/isle_scene_control.h"

#include "characters/camera/camera_near_plane.h"
#include "characters/camera/head_look_camera.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "scenes/common/live_instance.h"
#include "script/values.h"
#include "ui/root/ui_manager.h"

namespace rivod {

using namespace engine;
using script::ScriptFunctionRef;

namespace {

/// How far in front of the camera the point lies that a drag keeps within the bounds.
constexpr float kFocusDistance = 18;
/// Of the bounds, for one move of the finger.
constexpr float kLongestDragStep = 0.1f;

// The slot keeps the very handler that joins the chain, because removing it later has to name that
// handler. A second registration overwrites the slot while the first handler stays in the chain.
// An unset function returns early and leaves both the slot and the chain as they were.
template <class... Arguments>
void Subscribe(base::Action<Arguments...>& chain, base::Action<Arguments...>& slot, const ScriptFunctionRef& function) {
    if (!function) return;
    slot = [function](Arguments... arguments) { function.CallIfSet(arguments...); };
    chain += slot;
}

/// Perspective would mirror a point behind the camera, so such a one is brought forward to the near plane.
Vector3 InFrontOf(const Camera& camera, Vector3 point) {
    // When ProjectPoint returns false, projected is ignored and the point passes through
    // unchanged.
    Vector3 projected;
    return CameraNearPlane(camera).ProjectPoint(point, projected) ? projected : point;
}

}  // namespace

RIVOD_COMPONENT(IsleOfConquestSceneControl, "IsleOfConquestSceneControl");

void IsleOfConquestSceneControl::Describe(Fields<IsleOfConquestSceneControl>& fields) {
    using Isle = IsleOfConquestSceneControl;
    fields.Include<SceneCharCtrl>()
        .Add("dollRoot", &Isle::m_dollRoot)
        .Add("walkSpeed", &Isle::WalkSpeed)
        .Add("dragSpeed", &Isle::DragSpeed)
        .Add("randomHeightList", &Isle::RandomHeightList);
}

Handle<IsleOfConquestSceneControl> IsleOfConquestSceneControl::Instance() {
    return LiveInstance<IsleOfConquestSceneControl>();
}

void IsleOfConquestSceneControl::SetInstance(Handle<IsleOfConquestSceneControl> instance) {
    LiveInstance<IsleOfConquestSceneControl>() = instance;
}

void IsleOfConquestSceneControl::OnCreate() {
    SetInstance(this);
    // Read here, before gestures start in OnEnable, because each new follow goes back to this
    // offset. Without the config component the default of (0, 1, 0) stays.
    if (GetComponent<HeadLookCameraConfigObj>()) m_playerLookPoint = CameraConfig().m_CameraLookOffset;
}

/// The scene stays loaded, hidden, while others are shown, and their follow cameras want their zoom back meanwhile.
void IsleOfConquestSceneControl::OnEnable() {
    // Must be read before the next line overwrites it, as OnDisable puts this value back.
    m_savedZoom = HeadLookCamera::Patch_DistancePect();
    HeadLookCamera::SetPatch_DistancePect(0);
    m_TapRecognizer.Start().gestureRecognizedEvent += Bind(this, &IsleOfConquestSceneControl::OnTap);
    TLPanRecognizer& pan = m_PanRecognizer.Start();
    pan.gestureRecognizedEvent += Bind(this, &IsleOfConquestSceneControl::OnPan);
    pan.gestureCompleteEvent += Bind(this, &IsleOfConquestSceneControl::OnPanComplete);
}

void IsleOfConquestSceneControl::OnUpdate() {
    SceneCharCtrl::OnUpdate();
    UpdateFun();
}

void IsleOfConquestSceneControl::OnDisable() {
    m_TapRecognizer.Stop();
    m_PanRecognizer.Stop();
    HeadLookCamera::SetPatch_DistancePect(m_savedZoom);
}

void IsleOfConquestSceneControl::OnDestroy() {
    // Another island may have registered itself before this one is destroyed, and its entry must
    // survive.
    if (Instance() == this) SetInstance(nullptr);
    SceneCharCtrl::OnDestroy();
}

// Needs a HeadLookCameraConfigObj on the same object. The result is a reference, so writes through
// it change the camera's own settings.
HeadLookCameraConfig& IsleOfConquestSceneControl::CameraConfig() const {
    return GetComponent<HeadLookCameraConfigObj>()->Config();
}

void IsleOfConquestSceneControl::Lua_InitSceneBound(const std::vector<float>& points) {
    const auto isle = Instance();
    if (!isle) return;
    // The inverse rotation brings world points into the camera's axes, the same axes in which
    // OnPan clamps. If the camera turns later, the bounds have to be set again.
    const Quaternion toCameraAxes = isle->m_rays.CurCamera()->GetTransform()->Rotation().Inverse();
    isle->m_bounds = GroundBounds(points, toCameraAxes).value_or(isle->m_bounds);
}

float IsleOfConquestSceneControl::Lua_GetRandomHeight() {
    const auto isle = Instance();
    if (!isle || isle->RandomHeightList.empty()) return 0;
    // The index relies on the upper end of Range being exclusive: three heights must give 0, 1 or
    // 2.
    return isle->RandomHeightList[Service<Random>().Range(0, static_cast<int>(isle->RandomHeightList.size()))];
}

void IsleOfConquestSceneControl::Lua_CameraFollowTarget(Handle<Transform> target) {
    const auto isle = Instance();
    if (!isle) return;
    TakeOverFollow(*isle->GetComponent<HeadLookCamera>(), target);
    // Drops whatever earlier drags have added to the offset, so the new target starts out framed
    // as the scene laid down.
    isle->CameraConfig().m_CameraLookOffset = isle->m_playerLookPoint;
}

void IsleOfConquestSceneControl::Lua_RegisterGestureEventHandlers(ScriptFunctionRef onTap, ScriptFunctionRef onPan,
                                                                  ScriptFunctionRef onPanComplete) {
    const auto isle = Instance();
    if (!isle) return;
    Handlers& last = Service<Handlers>();
    Subscribe(isle->m_handlers.tap, last.tap, onTap);
    Subscribe(isle->m_handlers.pan, last.pan, onPan);
    Subscribe(isle->m_handlers.panComplete, last.panComplete, onPanComplete);
}

void IsleOfConquestSceneControl::Lua_ClearGestureEventHandlers() {
    const auto isle = Instance();
    if (!isle) return;
    Handlers& last = Service<Handlers>();
    isle->m_handlers.tap -= last.tap;
    isle->m_handlers.pan -= last.pan;
    isle->m_handlers.panComplete -= last.panComplete;
    // Emptying the slots lets go of the script functions, and a second clear finds nothing more to
    // remove.
    last = {};
}

// The handlers also run when the ray hits nothing. They get a null object then, just as for a hit
// collider that has no parent, so a script can't tell the two apart.
void IsleOfConquestSceneControl::OnTap(TLTapRecognizer& tap) {
    if (tap.isOnUI) return;
    const auto hit = m_rays.CastNearest(tap.touchLocation(), LayerMask::Of(Layers::kDefault));
    const Handle<Transform> parent = hit ? hit->GetTransform()->Parent() : nullptr;
    m_handlers.tap(parent ? parent->Object() : nullptr);
}

// Works out the step in the camera's axes, limits it twice, and turns it back into the world. The
// first limit keeps the focus point within the bounds, the second caps the length of a single
// step. Scripts hear the step after both limits.
void IsleOfConquestSceneControl::OnPan(TLPanRecognizer& pan) {
    if (pan.isOnUI) return;
    const Transform& camera = *m_rays.CurCamera()->GetTransform();
    // A position goes through a direction transform on purpose: this rotates about the world's
    // origin without subtracting the camera's position, which matches how Lua_InitSceneBound
    // turned its points.
    const Vector3 focus = camera.InverseTransformDirection(camera.Position() + camera.Forward() * kFocusDistance);
    // Subtracting the focus turns the clamped point back into a shift. With the focus at 10, a
    // drag of 5 and an edge at 12, the shift is 2. A focus already outside the bounds is drawn
    // back towards them.
    const Vector3 wanted = ClampOverGround(focus + DragStep(pan, DragSpeed), m_bounds) - focus;
    // The box is centred on zero, so its size is twice the longest step. Bounds 50 wide give a box
    // 10 wide, and a step between -5 and 5. Bounds without any size allow no step at all.
    const Bounds longest({}, m_bounds.Size() * (2 * kLongestDragStep));
    // Turning back from a tilted camera can give the step a height, which is dropped so that drags
    // never raise or lower the look point.
    const Vector3 step = camera.TransformDirection(ClampOverGround(wanted, longest)).WithY(0);
    CameraConfig().m_CameraLookOffset += step;
    m_handlers.pan(step.x, step.z);
}

void IsleOfConquestSceneControl::OnPanComplete(TLPanRecognizer& pan) {
    if (!pan.isOnUI) m_handlers.panComplete(pan.endPoint().x, pan.endPoint().y);
}

bool IsleOfConquestSceneControl::IsInFrustum(Handle<Transform> target) {
    // Viewport coordinates run from 0 to 1 across the picture, and points exactly on an edge count
    // as inside.
    const Vector3 point = m_rays.CurCamera()->WorldToViewportPoint(target->Position());
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

void IsleOfConquestSceneControl::SetPointerRot(Handle<Transform> target, Handle<RectTransform> pointer) {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    const Handle<Transform> graphic = pointer->Child(0);
    const Camera& camera = *m_rays.CurCamera();
    // Viewport coordinates are the common ground of the two cameras: the scene camera gives the
    // target's place in the picture, and the interface camera turns the same place into a point
    // among the 2D colliders.
    const Vector2 seenAt = camera.WorldToViewportPoint(InFrontOf(camera, target->Position())).XY();
    const Handle<Camera> uiCamera = UiCamera();
    if (!uiCamera) return;

    const auto onInterface = [&](Vector2 point) { return uiCamera->ViewportToWorldPoint(point.XYZ()).XY(); };
    // Cast from the target's side towards the centre, so the hit is where that line first meets
    // the frame from outside.
    const RayHit2D frame = Physics2D::Linecast(onInterface(seenAt), onInterface(kCentre), LayerMask::Of(Layers::kUI));
    pointer->SetPosition(frame.point.XYZ());
    // For a target straight to the right of the centre, the angle from down is +90 degrees, a
    // counterclockwise turn that makes the child point right.
    graphic->SetLocalEulerAngles({0, 0, Vector2::SignedAngle(Vector2::Down(), seenAt - kCentre)});
}

Handle<Camera> IsleOfConquestSceneControl::UiCamera() const {
    return UIManager::UICamera();
}

}  // namespace rivod
