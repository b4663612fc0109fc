#pragma once

#include "engine/core/scene_object.h"

// Cameras are composed for one shape of screen; these keep that picture whole on the others.

namespace rivod::engine {
class Camera;
}

namespace rivod {

/// On a camera: has its field of view widened, once, when it becomes the main camera on a narrower screen.
class AdjustCamFovCfg : public engine::Component {
public:
    static void Describe(engine::Fields<AdjustCamFovCfg>& fields);

    float DefaultWidth = 1334;
    float DefaultHeight = 750;
    bool IsAdjust = false;
};

class AdjustCameraFovCtrl {
public:
    void OnCameraChange(engine::Handle<engine::Camera> camera);

private:
    /// Of the last screen that was narrower than its design.
    float m_fAdjustHFovRate = 1;
};

/// Fits its camera when it is created: a narrower screen widens the field of view, a wider one gets a centred band.
class AdjustSplitCamera : public engine::Component {
public:
    static void Describe(engine::Fields<AdjustSplitCamera>& fields);

    float DefaultWidth = 1334;
    float DefaultHeight = 750;

private:
    void OnCreate() override;

    bool m_isAdjust = false;
};

}  // namespace rivod
