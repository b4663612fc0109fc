#pragma once

#include "engine/render/camera.h"

namespace rivod {

/// Holds a camera for scripts.
class CameraPreview : public engine::Component {
public:
    static void Describe(engine::Fields<CameraPreview>& fields);

    void SetCamera(engine::Handle<engine::Camera> camera) { ObjectCamera = camera; }

    engine::Handle<engine::Camera> ObjectCamera;
};

}  // namespace rivod
