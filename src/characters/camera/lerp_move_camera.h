#pragma once

#include <memory>

#include "base/delegate.h"
#include "engine/core/scene_object.h"

namespace rivod {

class CameraModule;
class TLPanRecognizer;

/// Eases the camera module to a pose, by a share of the way in each frame, and reports the pans on the screen.
class LerpMoveCamera : public engine::Component {
public:
    static void Describe(engine::Fields<LerpMoveCamera>& fields);

    /// To where the transform is now; an empty one is ignored.
    void MoveTo(engine::Handle<engine::Transform> target);
    void MoveTo(engine::Vector3 position, engine::Quaternion rotation);
    /// Jumps there. Neither this nor StopMove reports an arrival.
    void SetTarget(engine::Handle<engine::Transform> target);
    void StopMove() { m_bDoFocus = false; }
    void SetEnableCameraModule(bool enable);

    /// A move that is started inside it is dropped.
    base::Action<> OnMoveFinished;
    /// Gets the way from the pan's start to its end, in pixels. Pans that begin on the interface are left out.
    base::Action<engine::Vector3> OnPanFinished;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    /// Before the game manager's late update, in which the module writes the camera.
    int UpdateOrder() const override { return -1; }

    void OnPanComplete(TLPanRecognizer& pan);

    float m_fSpeed = 0.01f;
    float m_fFinishEpsilon = 0.005f;
    float m_fSpeedUpEpsilon = 0.1f;

    std::shared_ptr<CameraModule> m_CamModule;
    std::shared_ptr<TLPanRecognizer> m_PanRecognizer;
    bool m_bDoFocus = false;
    engine::Vector3 m_kTargetPos;
    engine::Quaternion m_kTargetRot;
    float m_fRealSpeed = 0;
};

}  // namespace rivod
