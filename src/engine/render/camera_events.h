#pragma once

#include "engine/core/handle.h"

namespace rivod::engine {

class Camera;

using CameraCallback = base::Delegate<void(Handle<Camera>), struct CameraCallbackTag>;

/// Raised for every camera that draws, each right after the camera's own callback. Reached as Service<CameraEvents>().
struct CameraEvents {
    CameraCallback preCull;
    CameraCallback preRender;
    CameraCallback postRender;
};

}  // namespace rivod::engine
