#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/actor/anim_type.h"
#include "characters/doll/scene_char_ctrl.h"
#include "scenes/common/scene_gestures.h"
#include "scenes/common/scene_rays.h"
#include "scenes/maps/drag_camera.h"
#include "script/script_ref.h"

namespace rivod::engine {
class RectTransform;
class Tweenable;
}  // namespace rivod::engine

namespace rivod {

struct HeadLookCameraConfig;

/// The island map: characters walk along paths that the scripts compute, under a camera that the player drags. Its
/// object also carries the HeadLookCamera, and the follow cameras' shared zoom is set aside for as long as it is shown.
///
/// The static calls do nothing without an Instance.
class IsleOfConquestSceneControl : public SceneCharCtrl {
public:
    static void Describe(engine::Fields<IsleOfConquestSceneControl>& fields);

    static engine::Handle<IsleOfConquestSceneControl> Instance();
    static void SetInstance(engine::Handle<IsleOfConquestSceneControl> instance);

    /// Takes x, z, x, z... as the camera, turned as it is now, sees them. Without a whole pair the bounds stay; before
    /// the first bounds nothing can be dragged.
    static void Lua_InitSceneBound(const std::vector<float>& points);
    /// One of the scene's heights; 0 when it lists none.
    static float Lua_GetRandomHeight();
    static void Lua_CameraFollowTarget(engine::Handle<engine::Transform> target);
    /// `onTap` gets the parent of the tapped collider or none, `onPan` the step's x and z in the world, and
    /// `onPanComplete` the screen point where the drag ended. Clearing reaches only the last one of each.
    static void Lua_RegisterGestureEventHandlers(script::ScriptFunctionRef onTap, script::ScriptFunctionRef onPan,
                                                 script::ScriptFunctionRef onPanComplete);
    static void Lua_ClearGestureEventHandlers();

    /// A walk under way ends, and reports that, once its doll is gone.
    void Clear() override;
    /// `onLoaded` gets the model, which it may place: that is where the first walk starts.
    void CreatePlayer(const std::string& dollId, const std::string& modelName, float scale,
                      script::ScriptFunctionRef onLoaded);
    /// Walks through the points x, y, z, x, y, z..., in place of a walk under way, whose callback is dropped.
    void MovePlayer(const std::string& dollId, std::vector<float> path, base::Action<> onComplete);
    void PlayPlayerAnime(int playerId, AnimType type, bool stopDeath);

    /// Depth is not tested.
    bool IsInFrustum(engine::Handle<engine::Transform> target);
    /// Puts the pointer where the way to the target crosses the screen's frame of 2D colliders, and turns its first
    /// child, which points down, towards the target.
    void SetPointerRot(engine::Handle<engine::Transform> target, engine::Handle<engine::RectTransform> pointer);
    engine::Handle<engine::Camera> UiCamera() const;

    /// Runs in every frame.
    base::Action<> UpdateFun;

private:
    /// An island has its chains in one; the service of this class holds what was registered last.
    struct Handlers {
        base::Action<engine::Handle<engine::SceneObject>> tap;
        base::Action<float, float> pan;
        base::Action<float, float> panComplete;
    };

    struct Walk {
        engine::RoutineId routine;
        std::shared_ptr<engine::Tweenable> move;
        std::shared_ptr<engine::Tweenable> turn;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SettleModel(const std::string& dollId, DollControl& doll, float scale,
                     const script::ScriptFunctionRef& onLoaded);
    void StopWalk(const Walk& walk);
    engine::Routine RunWalk(std::string dollId, std::vector<float> path, std::shared_ptr<Walk> walk,
                            base::Action<> onComplete);
    void StartLeg(Walk& walk, engine::Handle<engine::Transform> node, engine::Vector3 point) const;

    HeadLookCameraConfig& CameraConfig() const;
    void OnTap(TLTapRecognizer& tap);
    void OnPan(TLPanRecognizer& pan);
    void OnPanComplete(TLPanRecognizer& pan);

    engine::Handle<engine::Transform> m_dollRoot;
    float WalkSpeed = 8;
    float DragSpeed = kDefaultDragSpeed;
    std::vector<float> RandomHeightList;

    /// The look offset with which a follow starts: the one that the scene gave the camera.
    engine::Vector3 m_playerLookPoint{0, 1, 0};
    float m_savedZoom = 0;
    /// Along the camera's axes.
    engine::Bounds m_bounds;
    base::OrderedMap<std::string, std::shared_ptr<Walk>> m_walks;
    Handlers m_handlers;
    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    SceneGesture<TLPanRecognizer> m_PanRecognizer;
    SceneRays m_rays;
};

}  // namespace rivod
