#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/canvas/canvas_component.h"

namespace rivod::engine {

class CanvasBatcher;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
constexpr auto EnumNames(RenderMode) {
    using enum RenderMode;
    return Names<RenderMode>({{"ScreenSpaceOverlay", ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", ScreenSpaceCamera},
                              {"WorldSpace", WorldSpace}});
}

/// Draws the graphics below it in tree order. The topmost canvas of a tree is its root: mode, camera and scale are
/// the root's for all of them. A nested canvas draws in its place in the tree, or, when it overrides sorting, in its
/// own layer and order and out of reach of the masks above it. A disabled canvas hides everything below it.
///
/// The root's layer decides which cameras see them. A new canvas is in world space, so it leaves its rectangle alone.
/// A screen-space root drives its own rectangle to cover the camera's view. It follows the camera, unless the camera
/// is one of its own children. Without a camera it is an overlay: drawn last, in world units that are pixels.
class Canvas : public CanvasComponent {
public:
    static void Describe(Fields<Canvas>& fields);

    /// The nearest canvas on the object or above it, active or not.
    static Handle<Canvas> Of(const SceneObject& object);

    Canvas();
    ~Canvas() override;

    bool IsRoot() const;
    /// Whether this and every canvas above it is active and enabled.
    bool IsShown() const;
    Handle<Canvas> Root() const;
    /// The nearest canvas, from this one up, that is a root or overrides sorting.
    Handle<Canvas> SortingCanvas() const;

    // These getters give the root's values.
    RenderMode GetRenderMode() const;
    Handle<Camera> WorldCamera() const;
    float PlaneDistance() const;
    /// Pixels per canvas unit; in world space, a factor on the density of texts. A scaler sets it.
    float ScaleFactor() const;
    /// The sprite resolution at which one of a sprite's pixels is one canvas unit.
    float ReferencePixelsPerUnit() const;
    /// Whether graphics move their corners onto whole pixels. Texts are drawn sharp without it.
    bool IsPixelPerfect() const;
    void SetRenderMode(RenderMode mode);
    void SetWorldCamera(Handle<Camera> camera);
    void SetPlaneDistance(float distance);
    void SetScaleFactor(float factor);
    void SetReferencePixelsPerUnit(float pixels);
    void SetPixelPerfect(bool pixelPerfect);

    /// What screen points are taken through: empty for an overlay, the main camera for a world-space canvas without
    /// one.
    Handle<Camera> EventCamera() const;
    bool IsOverlay() const;
    /// The size in pixels of what a screen-space canvas covers.
    Vector2 PixelSize() const;

    bool OverridesSorting() const { return m_overrideSorting; }
    // These getters give the sorting canvas's values.
    const std::string& SortingLayerName() const;
    /// The layer's place among the sorting layers: higher draws later.
    int SortingLayerRank() const;
    int SortingOrder() const;
    void SetOverrideSorting(bool overrides);
    void SetSortingLayerName(std::string name);
    void SetSortingOrder(int order);

    /// The shown graphics whose nearest canvas this is, back to front, with their Depth() brought up to date.
    /// The list is good until the tree changes.
    std::span<const Handle<Graphic>> Graphics();
    /// The draw calls of the sorting canvas, as of the last rebuild pass.
    int BatchCount() const;

    /// Brings a root's scale and rectangle up to date with the screen and the camera. Every frame does so by itself.
    void Fit();

private:
    friend class CanvasBatcher;
    friend class CanvasList;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

    Handle<Canvas> ParentCanvas() const;
    template <class Value>
    void Change(Value& field, Value value);
    void Announce();
    void DriveRectangle();

    RenderMode m_renderMode = RenderMode::WorldSpace;
    Handle<Camera> m_worldCamera;
    float m_planeDistance = 100;
    float m_scaleFactor = 1;
    float m_referencePixelsPerUnit = 100;
    bool m_pixelPerfect = false;
    bool m_overrideSorting = false;
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
    Vector2 m_fittedPixelSize;
    bool m_placedAsOverlay = false;
    std::vector<Handle<Graphic>> m_graphics;
    std::unique_ptr<CanvasBatcher> m_batcher;
};

}  // namespace rivod::engine
