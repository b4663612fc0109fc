#pragma once

#include "engine/canvas/canvas_component.h"

namespace rivod::engine {

/// Shows the graphics below only where the graphic on its own object is not transparent, by the stencil buffer.
/// Outside its rectangle they take no hits.
class Mask : public CanvasComponent, public RaycastFilter {
public:
    static void Describe(Fields<Mask>& fields);

    bool ShowsMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

    bool IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> camera) const override;

private:
    void OnEnable() override;
    void OnDisable() override;

    bool m_showMaskGraphic = true;
};

/// Cuts the graphics below to its rectangle, where alone they take hits. It needs no graphic and works with every
/// material. It should not be turned against its canvas: it clips to its bounding box there.
class RectMask2D : public CanvasComponent, public RaycastFilter {
public:
    /// The rectangle in the root canvas's space; empty without a canvas.
    Rect CanvasRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Handle<Camera> camera) const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnRectChanged() override;
};

}  // namespace rivod::engine
