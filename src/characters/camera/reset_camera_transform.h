#pragma once

#include "engine/core/scene_object.h"

namespace rivod {

/// On a camera: remembers its local pose and its rig's, so that it is put back when another camera takes over.
class ResetCameraTransform : public engine::Component {
public:
    void Save();
    void Reset();

private:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale{1, 1, 1};
    };

    Pose m_camera;
    Pose m_rig;
};

}  // namespace rivod
