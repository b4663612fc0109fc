#pragma once

#include <memory>
#include <optional>

#include "engine/canvas/canvas_component.h"
#include "engine/canvas/canvas_updater.h"
#include "engine/canvas/graphics/vertex_buffer.h"
#include "engine/core/event.h"

namespace rivod::engine {

class Canvas;
class Material;
class Texture;

/// Something that a canvas draws and that pointers can hit. By itself it is a rectangle of its colour; a subclass
/// overrides OnPopulateMesh. An object draws only its first enabled graphic. Every graphic takes part in masking unless
/// SetMaskable says otherwise.
///
/// A subclass that overrides one of the protected callbacks calls this class's too.
class Graphic : public CanvasComponent, public Rebuildable {
public:
    static void Describe(Fields<Graphic>& fields);

    Graphic();

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    /// Multiplies the finished mesh, so changing it rebuilds nothing. Controls use it to show their state.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint);
    /// Moves the tint there in unscaled time; at once for no duration or on an inactive object.
    void CrossFadeTint(Color tint, float duration);

    /// Null stands for the default interface material.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material);
    /// Null draws as white. A subclass calls SetMaterialDirty when the answer changes.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    bool IsMaskable() const { return m_maskable; }
    void SetMaskable(bool maskable);
    /// Clips to a rectangle in the root canvas's space (RectMask2D::CanvasRect), as well as to the masks above.
    void EnableRectClipping(const Rect& canvasRect);
    void DisableRectClipping();

    /// The nearest canvas on the object or above it.
    Handle<Canvas> GetCanvas() const;
    /// The place in its sorting canvas's drawing order, as of the last rebuild pass or Canvas::Graphics; -1 if not
    /// shown.
    int Depth() const { return m_placement.depth; }
    /// Whether a pointer there hits this: it is a raycast target, the point is in its rectangle, and no raycast
    /// filter, mask or canvas group on the object or above refuses it. What the mesh covers does not matter.
    bool HitTest(Vector2 screenPoint, Handle<Camera> camera) const;

    void SetAllDirty();
    void SetLayoutDirty();
    /// Has the mesh rebuilt in the next pass and raises `verticesDirtied`; does neither while disabled or inactive.
    /// Called on enabling, and for every change of colour, content and size.
    virtual void SetVerticesDirty();
    void SetMaterialDirty();
    /// Sizes the rectangle to the picture's pixels; does nothing without a picture.
    virtual void SetNativeSize() {}

    /// As of the last rebuild pass, with its effects, in the object's own space.
    const VertexBuffer& GetMesh() const { return m_mesh; }
    /// A local point, or the rectangle, moved onto whole pixels on a pixel-perfect canvas; else unchanged.
    Vector2 PixelAdjustPoint(Vector2 point) const;
    Rect PixelAdjustedRect() const;

    UIAction<> verticesDirtied;

protected:
    /// Fills `mesh`, which is empty.
    virtual void OnPopulateMesh(VertexBuffer& mesh);
    /// Whether the mesh is made of whole pixels, so that it is sharpest with its origin on the pixel grid.
    virtual bool SnapsToPixels() const { return false; }
    /// Gives the rectangle a size that no longer follows its parent's.
    void SetFixedSize(Vector2 size);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnTransformChanged() override;
    void OnRectChanged() override;
    void OnCanvasChanged() override;
    void Rebuild(RebuildStage stage) override;

private:
    friend class CanvasBatcher;

    /// What the batcher keeps for each graphic.
    struct Placement {
        Handle<Canvas> sortingCanvas;
        int depth = -1;
        /// Its entries in the batcher: the second is the one that takes a mask out of the stencil buffer again.
        std::array<int, 2> entries{-1, -1};
        /// The room to keep for its vertices, once it has outgrown its place.
        int reserve = 0;
        bool stale = false;
    };

    Routine FadeTint(Color target, float duration);
    void ApplyTint(Color tint);

    Color m_color = Color::White();
    Color m_tint = Color::White();
    std::optional<Color> m_fadingTo;
    RoutineId m_fade;
    std::shared_ptr<Material> m_material;
    std::optional<Rect> m_ownClip;
    bool m_raycastTarget = true;
    bool m_maskable = true;
    bool m_pixelAdjusted = false;
    VertexBuffer m_mesh;
    Placement m_placement;
};

}  // namespace rivod::engine
