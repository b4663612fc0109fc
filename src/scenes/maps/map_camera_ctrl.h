#pragma once

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "scenes/common/scene_gestures.h"
#include "scenes/common/scene_rays.h"
#include "scenes/maps/drag_camera.h"

namespace rivod {

class HeadLookCameraConfigObj;

/// What a scene says of its map camera.
struct MapCameraSetup {
    static void Describe(engine::Fields<MapCameraSetup>& fields);

    /// What a tap can hit.
    engine::LayerMask EventLayer;
    float DragSpeed = kDefaultDragSpeed;
    /// The look offset with which a follow starts.
    engine::Vector3 playerLookPoint{0, 1, 0};
    /// Shifts the bounds along x and z.
    engine::Vector3 BoundsOffset;
    engine::Handle<HeadLookCameraConfigObj> headLookObj;
    engine::Handle<HeadLookCamera> camFollow;
};

/// The camera control of a map: drags shift the follow camera's look point within bounds, and taps are reported.
/// Without a set-up, the calls that need the follow camera throw Error.
class MapCameraCtrl {
public:
    using TapAction = base::Action<engine::Handle<engine::SceneObject>>;
    using PanAction = base::Action<float, float>;

    explicit MapCameraCtrl(const MapCameraSetup& setup = {}) : m_setup(setup) {}

    /// Until End it takes gestures, by the yaw that the camera has now, and the follow cameras' shared zoom is 0.
    void Begin();
    void End();

    void CameraFollowTarget(engine::Handle<engine::Transform> target);
    /// Tweens the look point by `offset`, regardless of the bounds.
    void MoveCameraOffset(engine::Vector3 offset, float seconds, engine::Tween<engine::Vector3>::Handler onComplete);
    /// Takes x, z, x, z...; without a whole pair the bounds stay. At first they hold the origin alone.
    void InitSceneBound(const std::vector<float>& points);

    /// Gets the tapped object, or none.
    TapAction OnTapAction;
    /// Gets the drag's step along the world's x and z, before the bounds cut it.
    PanAction OnPanAction;

private:
    void OnTap(TLTapRecognizer& tap);
    void OnPan(TLPanRecognizer& pan);

    MapCameraSetup m_setup;
    engine::Handle<engine::Transform> m_target;
    engine::Bounds m_bounds;
    engine::Quaternion m_dragRot;
    float m_savedZoom = 0;
    SceneGesture<TLTapRecognizer> m_tapRecognizer;
    SceneGesture<TLPanRecognizer> m_panRecognizer;
    SceneRays m_rays;
};

}  // namespace rivod
