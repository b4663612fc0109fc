/*
 * Finds a pointer's camera through the raycaster of its press hit or its current hit, and gives an
 * empty handle when that hit has none.
 */
#include "engine/canvas/events/event_data.h"

#include "engine/canvas/events/graphic_raycaster.h"

namespace rivod::engine {
namespace {

Handle<Camera> CameraOf(const RaycastResult& hit) {
    return hit.raycaster ? hit.raycaster->EventCamera() : Handle<Camera>();
}

}  // namespace

Handle<Camera> PointerEventData::PressEventCamera() const {
    return CameraOf(pointerPressRaycast);
}

Handle<Camera> PointerEventData::EnterEventCamera() const {
    return CameraOf(pointerCurrentRaycast);
}

}  // namespace rivod::engine
