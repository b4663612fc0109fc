/*
 * Registers the component and describes its camera field under the name ObjectCamera.
 */
#include "characters/camera/camera_preview.h"

namespace rivod {

RIVOD_COMPONENT(CameraPreview, "CameraPreview");

void CameraPreview::Describe(engine::Fields<CameraPreview>& fields) {
    fields.Add("ObjectCamera", &CameraPreview::ObjectCamera);
}

}  // namespace rivod
