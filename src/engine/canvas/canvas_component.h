#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/component.h"

namespace rivod::engine {

class Camera;

/// The base of components that live on a rectangle and want to hear what happens to it.
class CanvasComponent : public Component {
public:
    /// The object's transform, which becomes a RectTransform now if it is none yet.
    Handle<RectTransform> GetRectTransform() const;

    /// The size or the pivot changed; moving alone is not told. Heard, like the next two, only while the object is
    /// active, but by disabled components too.
    virtual void OnRectChanged() {}
    /// A canvas on this object or above it came, went, or changed its scale, its camera or whether it sorts itself.
    virtual void OnCanvasChanged() {}
    /// A canvas group on this object or above it came, went, or changed one of its flags.
    virtual void OnCanvasGroupChanged() {}

protected:
    /// Calls one of the above on this object and on all active ones below it.
    void Broadcast(void (CanvasComponent::*notification)()) const;
};

/// A component that may refuse pointer hits for the graphics on its object and below it. Asked only while enabled.
class RaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> camera) const = 0;

protected:
    ~RaycastFilter() = default;
};

}  // namespace rivod::engine
