#pragma once

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/render_texture.h"

namespace rivod::engine {
class Camera;
}

namespace rivod {

/// The cameras that draw models into textures, one for each doll's instance id. They stand in a row far below the
/// world, under a root that outlives scenes.
class RTCameraCtrl {
public:
    /// For cameras and textures that are made from now on. Reached as Service<RTCameraCtrl::Settings>().
    struct Settings {
        /// The spacing of the cameras, and how far each sees.
        int OneOffset = 10;
        int CamFov = 45;
        int antiAliasing = 1;
        int texture_depth = 16;
        /// A RenderTextureFormat.
        int texture_format = static_cast<int>(engine::RenderTextureFormat::ARGB32);
    };

    // These three make the camera when the id has none.
    static void AddRTCamrea(int instanceId) { GetRTCamrea(instanceId); }
    static engine::Handle<engine::SceneObject> GetRTCamreaObj(int instanceId);
    static engine::Handle<engine::Camera> GetRTCamrea(int instanceId);

    static void HideRTCameraObj(int instanceId);
    static void DeleteRTCameraObj(int instanceId);

    static std::shared_ptr<engine::RenderTexture> CreateTexture(int width, int height);
};

}  // namespace rivod
