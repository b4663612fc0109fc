#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace rivod {

class CameraModule;

/// An overlay on the main camera that takes some layers over from it, and draws them on top of its picture.
class SubCamera : public engine::Component {
public:
    /// On the active object of that name or path, or else on a new one; hidden at first. Without layer names it takes
    /// characters, skill effects, bubbles and shadow casters. Empty when there is no main camera.
    static engine::Handle<SubCamera> CreateSubCamera(const std::string& name, std::vector<std::string> layers = {});

    engine::Handle<engine::Camera> LastMainCamera();
    engine::Handle<engine::Camera> Sub_Camera() const { return m_kSubCamera; }

    void ShowSubCamera(bool show);
    void SetSubCameraClearFlags(engine::CameraClearFlags flags);
    // These two move the main camera in the world at once, and tell the camera module.
    void SetMainCameraPos(engine::Vector3 position);
    void SetMainCameraRot(engine::Vector3 eulerAngles);

private:
    void SetUp(const std::vector<std::string>& layers);
    engine::Handle<engine::Camera> DrivenCamera();

    std::shared_ptr<CameraModule> m_kCameraModule;
    engine::Handle<engine::Camera> m_kLastCamera;
    engine::Handle<engine::Camera> m_kSubCamera;
    engine::LayerMask m_layers;
};

}  // namespace rivod
