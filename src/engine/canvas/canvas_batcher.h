#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mesh.h"

namespace rivod::engine {

class Canvas;
class Graphic;
class SceneObject;

/// Merges the graphics of a sorting canvas into meshes in the root canvas's space, one for each run of neighbours that
/// are drawn alike. Each graphic has a slot there: a change that fits its slot rewrites those vertices alone, one that
/// doesn't repacks its batch, and only a change of the tree, a material or a mask walks the canvas again.
class CanvasBatcher {
public:
    explicit CanvasBatcher(Canvas& canvas) : m_canvas(canvas) {}

    /// What is drawn on the object or below it, or how, has changed.
    static void TreeChangedAt(const SceneObject& object);
    /// The same for a graphic, which may have left its canvas.
    static void TreeChangedFor(Graphic& graphic);
    /// The graphic's mesh, pose or tint has changed.
    static void VerticesChanged(Graphic& graphic);
    void MarkTreeChanged() { m_orderStale = true; }

    /// Lists the graphics and gives them their depths.
    void UpdateOrder();
    /// Brings the batches up to date; true when the tree had changed.
    bool Update();
    void Clear();

    int BatchCount() const;
    void Submit(DrawQueue& queue) const;

private:
    /// What the masks and groups on the way down mean for a graphic.
    struct Inherited {
        Canvas* canvas = nullptr;
        float alpha = 1;
        int maskDepth = 0;
        std::optional<Rect> clip;
    };
    /// Neighbours with equal states share a batch.
    struct State {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        std::optional<StencilState> stencil;
        std::optional<Rect> clip;
        bool writeColor = true;
        bool shapesMask = false;

        bool operator==(const State&) const = default;
    };
    struct Entry {
        Handle<Graphic> graphic;
        State state;
        float alpha = 1;
        /// -1 while the graphic has no mesh, so that it doesn't part its neighbours.
        int batch = -1;
        int firstVertex = 0;
        int capacity = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool holdsQuads = false;
    };
    struct Batch {
        int firstEntry = 0;
        int endEntry = 0;
        bool stale = true;
        std::shared_ptr<Mesh> mesh;
    };
    /// An object without a rectangle tells nobody when its children change places, so they are compared instead.
    struct PlainParent {
        Handle<SceneObject> object;
        std::vector<SceneObject*> children;
    };

    void ForgetEntries();
    void Walk(const SceneObject& object, Inherited inherited);
    void WalkChildren(const SceneObject& object, const Inherited& inherited);
    Entry& AddEntry(Graphic& graphic, const Inherited& inherited, int which);
    bool PlainParentsChanged() const;

    void Group();
    void PatchChanged();
    void Patch(Entry& entry);
    void Pack(Batch& batch);
    bool AppendVertices(const Entry& entry);
    Matrix4 ToRootSpace(const Graphic& graphic) const;

    Canvas& m_canvas;
    std::vector<Entry> m_entries;
    std::vector<Batch> m_batches;
    std::vector<PlainParent> m_plainParents;
    std::vector<Handle<Graphic>> m_changed;
    bool m_orderStale = true;
    bool m_groupsStale = true;

    // Of the root canvas, during an update.
    Matrix4 m_worldToRoot;
    /// Pixels per unit, or 0 where there is no pixel grid; and the pixel at the origin.
    float m_gridScale = 0;
    Vector2 m_gridOrigin;

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace rivod::engine
