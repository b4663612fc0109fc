#pragma once

#include <memory>

#include "base/delegate.h"
#include "characters/camera/camera_fitting.h"
#include "characters/camera/gravity_camera.h"
#include "framework/game/game_module.h"

namespace rivod {

class SubCamera;

/// The only writer of the main camera. Controllers store the pose that they want here, and the late update writes it.
/// The rig is the camera's parent. A new main camera is noticed at the next call: the old one is put back as it was
/// found, and the stored values start again from the new one.
class CameraModule : public GameModule {
public:
    /// The game manager's; null when there is none.
    static std::shared_ptr<CameraModule> Current();

    /// Takes the stored values from the main camera.
    void OnStart() override;
    /// May be called to apply new values at once.
    void OnLateUpdate() override;

    engine::Handle<engine::Camera> GetCamera();

    // The camera's, in the world, by way of where the rig stands now.
    engine::Vector3 Pos();
    void SetPos(engine::Vector3 position);
    engine::Quaternion Rot();
    void SetRot(engine::Quaternion rotation);
    /// The camera's local rotation as it is written, with offset and tilt.
    engine::Quaternion GetFinalRot() const;

    /// In the world; zero without a rig.
    engine::Vector3 ParentPos();
    void SetParentPos(engine::Vector3 position);
    /// Local; the identity without a rig.
    engine::Quaternion ParentRot();
    void SetParentRot(engine::Quaternion rotation);
    /// Local, and written at once; one without a rig.
    engine::Vector3 ParentScale();
    void SetParentScale(engine::Vector3 scale);

    /// Remembers the camera's actual field of view for LoadFov.
    void SaveFov();
    float LoadFov() const { return m_fFovOld; }

    /// Hides the camera by emptying its culling mask, or shows it again.
    void ActiveCamera(bool show);
    /// Forgets the mask of a hidden camera.
    void ResetModule() { m_iMaskCache = {}; }

    void CreateBlackCamera();
    /// Moves characters, skill effects and bubbles to the black camera, or back.
    void ShowBlackCamera(bool show);

    /// Gives the camera to one animation, after stopping the one that has it. `id` is never 0.
    void StartCameraAnim(int id, base::Action<> stop);
    /// Runs the holder's `stop` and frees the camera, when `id` is the holder.
    void StopCameraAnim(int id);

    /// While it is clear, someone else drives the camera's own pose and field of view; the rig is still written.
    bool Enable = true;
    engine::Vector3 ParentPosOffset;
    engine::Quaternion RotOffset;
    float Fov = 0;
    float FovOffset = 0;

private:
    bool CheckCameraChange();
    /// After the change check.
    engine::Handle<engine::Transform> Rig();

    engine::Handle<engine::Camera> m_kLastMainCamera;
    engine::Handle<SubCamera> m_kBlackCamera;
    GravityCameraCtrl m_kGCamCtrl;
    AdjustCameraFovCtrl m_kAdjustCamFovCtrl;
    int m_iCameraAnimID = 0;
    base::Action<> m_kCameraAnimStopCallBack;
    engine::LayerMask m_iMaskCache;
    // These four are local.
    engine::Vector3 m_kParentPos;
    engine::Quaternion m_kParentRot;
    engine::Vector3 m_kPos;
    engine::Quaternion m_kRot;
    float m_fFovOld = 0;
};

}  // namespace rivod
