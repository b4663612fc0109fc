#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace rivod::engine {
class Camera;
}

namespace rivod {

class CameraModule;
class SubCamera;

/// The camera of an adventure level: it follows the player sideways and up and down at a fixed depth, and stands still
/// while a limit object would be in view. Scripts see these members as AdventureLevelCtrl's own.
class AdventureCamera {
public:
    /// With a sub-camera, the listed layers are drawn over everything else.
    void SetUseSubCamera(bool use);
    /// Counts only before the camera is first taken.
    void AddCameraLayerNames(const std::string& layerName);
    /// The sub-camera while one is used, else the camera module's; empty before either is taken.
    engine::Handle<engine::Camera> GetSubCamera() const;

    /// Frames `anchor`, which fixes the depth and the offset of the follow.
    void ResetCameraPos(engine::Vector3 anchor);
    void SetUpdateCameraPosState(bool canUpdate) { m_CanUpdateCameraPos = canUpdate; }

    // Either object holds the camera on whichever side of the view it appears.
    void SetCameraPosLeftLimitObj(engine::Handle<engine::SceneObject> object) { m_left.object = object; }
    void SetCameraPosRightLimitObj(engine::Handle<engine::SceneObject> object) { m_right.object = object; }
    /// Forgets where the camera is held; for after a teleport.
    void ResetLastOkCameraPos() { m_left.heldPosition = m_right.heldPosition = {}; }

    // The points are only stored: the follow goes by the objects.
    void SetCameraPosLimit(engine::Vector3 left, engine::Vector3 right);
    void SetCameraPosLeftLimit(engine::Vector3 point) { m_left.point = point; }
    void SetCameraPosRightLimit(engine::Vector3 point) { m_right.point = point; }

    /// Where the main camera stood when the sub-camera was made.
    engine::Vector3 m_MainCameraOrginPos;
    /// The player's position less the camera's, which the follow keeps.
    engine::Vector3 m_CameraAndPlayerOffset{3.2f, -3, 9.5f};
    // A placement takes these: the anchor's position less the camera's, and the camera's angles.
    engine::Vector3 m_CameraPosOffset{-2, -5.1f, 17.88f};
    engine::Vector3 m_CameraRot{10, 0, 0};
    /// Of the last placement.
    engine::Vector3 m_CameraOriginPos;

protected:
    ~AdventureCamera() = default;

    void CreatePlayerCamera();
    /// The cameras that draw the level, the topmost first.
    std::vector<engine::Handle<engine::Camera>> LevelCameras() const;
    void FollowPlayer(engine::Vector3 player);

private:
    struct Limit {
        engine::Handle<engine::SceneObject> object;
        engine::Vector3 point;
        /// From where the object came into view; zero while it is out of view.
        engine::Vector3 heldPosition;
    };

    bool HasSubCamera() const { return m_bUseSubCamera && m_kPlayerCamera; }
    void ShowPlayerSubCamera();
    void TakeModuleCamera();
    engine::Vector3 CameraPosition() const;
    void MoveCamera(engine::Vector3 position);
    void TurnCamera(engine::Vector3 angles);
    engine::Vector3 HoldAtLimits(const engine::Camera& camera, engine::Vector3 wanted);

    bool m_bUseSubCamera = false;
    bool m_CanUpdateCameraPos = true;
    engine::Handle<SubCamera> m_kPlayerCamera;
    std::shared_ptr<CameraModule> m_kCameraModule;
    std::vector<std::string> m_CameraLayerNames;
    Limit m_left;
    Limit m_right;
};

}  // namespace rivod
