/*
 * The arithmetic of snapping, free of state: find the child nearest to an anchor, turn its offset
 * into a target for the content, and approach that target frame by frame.
 */
#include "widgets/scroll/snap.h"

#include "engine/core/scene_object.h"

namespace rivod {

using engine::Vector3;

NearestChild FindNearestChild(const engine::Transform& content, Vector3 anchor) {
    NearestChild nearest;
    for (int i = 0; i < content.ChildCount(); ++i) {
        const Vector3 offset = anchor - content.Child(i)->Position();
        // The first child is taken unconditionally, because the default offset has length zero and
        // nothing could be nearer.
        if (i == 0 || offset.SqrLength() < nearest.offset.SqrLength()) nearest = {i, offset};
    }
    return nearest;
}

Vector3 SnapTarget(const engine::Transform& content, Vector3 offset, LerpType axes) {
    if (axes == LerpType::Vertical) offset.x = 0;
    if (axes == LerpType::Horizontal) offset.y = 0;
    return content.Position() + offset;
}

float StepTowards(engine::Transform& content, Vector3 target, float smoothTime, float seconds) {
    // Writing what is only rounding would keep the content from ever standing exactly still.
    if (content.Position() == target) return 0;
    // Starts at zero on each call, so no speed carries over between frames.
    Vector3 velocity;
    content.SetPosition(
        Vector3::SmoothDamp(content.Position(), target, velocity, smoothTime, engine::kInfinity, seconds));
    return velocity.Length();
}

}  // namespace rivod
