/*
 * Turns the tree below a sorting canvas into draw items. UpdateOrder walks the tree into
 * m_entries, back to front; Group cuts the entries into batches of equal state; Pack builds a
 * batch's mesh, and Patch rewrites one graphic's slot in it. Staleness flags on the order, the
 * groups, each batch and each graphic decide how much of this an Update repeats. A graphic's
 * m_placement links it back to its canvas and entries. After a walk, Update has to run before
 * Submit draws again.
 */
#include "engine/canvas/canvas_batcher.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_list.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/graphics/masks.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace rivod::engine {
namespace {

// Mask depths are stencil values, and an 8-bit stencil holds no more than 255. A mask met at that
// depth is drawn as a plain graphic and its children stay at the same depth.
constexpr int kDeepestMask = 255;

/// The canvas components of one object that bear on drawing.
struct Parts {
    // The first component is passed over, so an object must have at least one. Of several enabled
    // graphics the first counts.
    explicit Parts(const SceneObject& object) {
        for (Component* component : object.ComponentView().subspan(1)) {
            if (auto* found = dynamic_cast<Graphic*>(component)) {
                if (!graphic && found->IsActiveAndEnabled()) graphic = found;
            } else if (auto* own = dynamic_cast<CanvasComponent*>(component)) {
                Sort(*own);
            }
        }
    }

    // The canvas is noted before the enabled test because Walk must see a disabled one in order to
    // stop there. The other parts count only while enabled.
    void Sort(CanvasComponent& component) {
        if (!canvas) canvas = dynamic_cast<Canvas*>(&component);
        if (!component.IsActiveAndEnabled()) return;
        if (!mask) mask = dynamic_cast<Mask*>(&component);
        if (!rectMask) rectMask = dynamic_cast<RectMask2D*>(&component);
        hasGroup |= dynamic_cast<CanvasGroup*>(&component) != nullptr;
    }

    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    bool hasGroup = false;
};

Rect Narrowed(const std::optional<Rect>& clip, const Rect& further) {
    return clip ? clip->Intersection(further) : further;
}

// Compares bounding boxes, so a slanted graphic may be kept although no part of it shows. The box
// starts inverted, and the first vertex sets both corners. Vertices and clip must be in the same
// space.
bool LiesOutside(std::span<const Vertex> vertices, const Rect& clip) {
    Vector2 min = Vector2::One() * kInfinity;
    Vector2 max = -min;
    for (const Vertex& vertex : vertices) {
        min = Vector2::Min(min, vertex.position.XY());
        max = Vector2::Max(max, vertex.position.XY());
    }
    return clip.IsEmpty() || !clip.Overlaps(Rect::MinMax(min, max));
}

// Looks at two diagonal elements only. A turn of 3 degrees makes them 0.9986 and fails; 2 degrees
// makes them 0.9994 and passes.
bool IsUnscaledAndUpright(const Matrix4& matrix) {
    constexpr float kTolerance = 1e-3f;
    return std::abs(matrix(0, 0) - 1) < kTolerance && std::abs(matrix(1, 1) - 1) < kTolerance;
}

}  // namespace

void CanvasBatcher::TreeChangedAt(const SceneObject& object) {
    if (const Handle<Canvas> canvas = Canvas::Of(object)) canvas->SortingCanvas()->m_batcher->MarkTreeChanged();
}

// The placement still names the canvas that last listed the graphic, so that one is marked even
// after the graphic has moved or been disabled.
void CanvasBatcher::TreeChangedFor(Graphic& graphic) {
    if (const Handle<Canvas> previous = graphic.m_placement.sortingCanvas) previous->m_batcher->MarkTreeChanged();
    if (graphic.IsActiveAndEnabled()) TreeChangedAt(*graphic.Object());
}

// The stale flag puts a graphic into m_changed once, however often it changes before the next
// update. A graphic without a placement is left out, as the walk that lists it will read its mesh
// anyway.
void CanvasBatcher::VerticesChanged(Graphic& graphic) {
    Graphic::Placement& placement = graphic.m_placement;
    if (!placement.sortingCanvas || std::exchange(placement.stale, true)) return;
    placement.sortingCanvas->m_batcher->m_changed.emplace_back(&graphic);
}

void CanvasBatcher::Clear() {
    ForgetEntries();
    m_batches.clear();
    m_orderStale = true;
}

// Batches hold indices into m_entries, so m_groupsStale is set to keep Submit from using them
// until they are regrouped.
void CanvasBatcher::ForgetEntries() {
    for (const Entry& entry : m_entries) {
        // Another canvas may have taken the graphic over already.
        if (!entry.graphic || entry.graphic->m_placement.sortingCanvas != &m_canvas) continue;
        // Only the reserve survives, so a graphic that has outgrown its slot before gets spare
        // room again after a new walk.
        entry.graphic->m_placement = {.reserve = entry.graphic->m_placement.reserve};
    }
    m_entries.clear();
    m_plainParents.clear();
    m_changed.clear();
    m_groupsStale = true;
}

void CanvasBatcher::UpdateOrder() {
    // Settled before the flag is read, so that a canvas marked here is walked in this same pass.
    if (CanvasList* list = FindService<CanvasList>()) list->SettleTreeChanges();
    if (!std::exchange(m_orderStale, false) && !PlainParentsChanged()) return;
    ForgetEntries();
    // A nested canvas that doesn't override sorting ends here with no entries; its graphics are in
    // the sorting canvas's batcher.
    if (!m_canvas.IsShown() || m_canvas.SortingCanvas() != &m_canvas) return;
    const SceneObject& object = *m_canvas.Object();
    if (Canvas::Of(object) == &m_canvas) Walk(object, {.alpha = CanvasGroup::AlphaOf(object)});
}

// The stored child pointers are compared but not dereferenced, so they may outlive their objects.
bool CanvasBatcher::PlainParentsChanged() const {
    return std::ranges::any_of(m_plainParents, [](const PlainParent& parent) {
        return !parent.object || !std::ranges::equal(parent.object->ChildView(), parent.children);
    });
}

// Parents are listed before their children, which gives the back-to-front order. Inherited is
// passed by value, so what a mask or group changes ends with its subtree.
void CanvasBatcher::Walk(const SceneObject& object, Inherited inherited) {
    const Parts parts(object);
    if (Canvas* canvas = parts.canvas) {
        // A disabled canvas hides its subtree, and an overriding one is walked by its own batcher.
        if (canvas != &m_canvas && (!canvas->IsActiveAndEnabled() || canvas->OverridesSorting())) return;
        canvas->m_graphics.clear();
        inherited.canvas = canvas;
    }
    // Replaces the alpha instead of multiplying it, so AlphaOf has to include the groups further
    // up.
    if (parts.hasGroup) inherited.alpha = CanvasGroup::AlphaOf(object);
    if (parts.rectMask) inherited.clip = Narrowed(inherited.clip, parts.rectMask->CanvasRect());
    if (!parts.graphic) return WalkChildren(object, inherited);

    Graphic& graphic = *parts.graphic;
    // The depth is the entry index. It rises in drawing order but may skip numbers, because the
    // second entry of a mask counts too: a mask at 0 with one child at 1 is undone at 2, and the
    // next graphic gets 3.
    graphic.m_placement = {.sortingCanvas = &m_canvas,
                           .depth = static_cast<int>(m_entries.size()),
                           .reserve = graphic.m_placement.reserve};
    inherited.canvas->m_graphics.emplace_back(&graphic);
    // This reference points into m_entries and is lost when another entry is added, so the mask's
    // state must be complete before the children are walked.
    State& state = AddEntry(graphic, inherited, 0).state;
    if (!parts.mask || inherited.maskDepth == kDeepestMask) return WalkChildren(object, inherited);

    // The stencil buffer counts the masks that cover a pixel. The outermost overwrites whatever others left there.
    const int depth = inherited.maskDepth++;
    // An outer mask writes 1 and a mask inside it raises 1 to 2, where its maskable children test
    // for 2. The undo entries then lower 2 to 1 and 1 to 0.
    state.stencil = depth == 0 ? StencilState{1, CompareFunction::Always, StencilOp::Replace}
                               : StencilState{depth, CompareFunction::Equal, StencilOp::Increment};
    state.shapesMask = true;
    state.writeColor = parts.mask->ShowsMaskGraphic();
    WalkChildren(object, inherited);

    // Draws the mask's shape again after its children, restoring the stencil for the siblings that
    // follow. It is the graphic's entry 1, so a change of the mesh patches both.
    State& undo = AddEntry(graphic, inherited, 1).state;
    undo.stencil = {depth + 1, CompareFunction::Equal, StencilOp::Decrement};
    undo.shapesMask = true;
    undo.writeColor = false;
}

void CanvasBatcher::WalkChildren(const SceneObject& object, const Inherited& inherited) {
    const std::span<SceneObject* const> children = object.ChildView();
    // With fewer than two children there is no order to change, so nothing is recorded.
    if (children.size() > 1 && !object.GetTransform().As<RectTransform>()) {
        m_plainParents.push_back({Handle<SceneObject>::FromId(object.Id()), {children.begin(), children.end()}});
    }
    for (const SceneObject* child : children) {
        if (child->ActiveInHierarchy()) Walk(*child, inherited);
    }
}

// A graphic that isn't maskable escapes the inherited clip and stencil but keeps its own clip. The
// index is stored before the entry is appended, when the list's size is still the new entry's
// position.
CanvasBatcher::Entry& CanvasBatcher::AddEntry(Graphic& graphic, const Inherited& inherited, int which) {
    State state{IsAlive(graphic.m_material) ? graphic.m_material : Material::Default(standard_shader::kInterface),
                graphic.MainTexture()};
    if (graphic.m_maskable) {
        state.clip = inherited.clip;
        if (inherited.maskDepth > 0) state.stencil = {inherited.maskDepth, CompareFunction::Equal};
    }
    if (graphic.m_ownClip) state.clip = Narrowed(state.clip, *graphic.m_ownClip);
    graphic.m_placement.entries[which] = static_cast<int>(m_entries.size());
    return m_entries.emplace_back(Entry{&graphic, std::move(state), inherited.alpha});
}

bool CanvasBatcher::Update() {
    UpdateOrder();
    // Read after UpdateOrder, because a walk sets the flag.
    const bool reordered = m_groupsStale;
    if (!reordered && m_changed.empty()) return false;

    const Canvas& root = *m_canvas.Root();
    m_worldToRoot = root.GetTransform()->WorldToLocal();
    m_gridScale = root.GetRenderMode() == RenderMode::WorldSpace ? 0 : root.ScaleFactor();
    m_gridOrigin = root.m_fittedPixelSize / 2;

    // Patching precedes grouping because a graphic that has just gained triangles sets
    // m_groupsStale. From then on the remaining patches are skipped, as Group marks every batch
    // for packing.
    PatchChanged();
    if (std::exchange(m_groupsStale, false)) Group();
    for (Batch& batch : m_batches) {
        if (std::exchange(batch.stale, false)) Pack(batch);
    }
    return reordered;
}

void CanvasBatcher::PatchChanged() {
    for (const Handle<Graphic> graphic : m_changed) {
        // The graphic may have been destroyed or taken over by another canvas since it was listed.
        if (!graphic || graphic->m_placement.sortingCanvas != &m_canvas) continue;
        graphic->m_placement.stale = false;
        for (const int index : graphic->m_placement.entries) {
            if (index >= 0 && !m_groupsStale) Patch(m_entries[index]);
        }
    }
    m_changed.clear();
}

// Batches and their meshes are reused from the front, and the surplus is dropped at the end.
// Entries A, A, empty, A, B give the ranges 0 to 4 and 4 to 5. The empty one lies inside the first
// range with batch -1, and Pack skips it.
void CanvasBatcher::Group() {
    std::size_t count = 0;
    for (int i = 0; i < std::ssize(m_entries); ++i) {
        Entry& entry = m_entries[i];
        entry.batch = -1;
        if (entry.graphic->m_mesh.Indices().empty()) continue;
        if (count == 0 || m_entries[m_batches[count - 1].firstEntry].state != entry.state) {
            if (count == m_batches.size()) m_batches.push_back({.mesh = std::make_shared<Mesh>()});
            m_batches[count].firstEntry = i;
            m_batches[count++].stale = true;
        }
        m_batches[count - 1].endEntry = i + 1;
        entry.batch = static_cast<int>(count - 1);
    }
    m_batches.resize(count);
}

// Rewrites a slot without touching the indices. That works if the graphic is hidden, if old and
// new geometry are both quads and fit the capacity, or if the triangles are unchanged. Otherwise
// the whole batch is repacked.
void CanvasBatcher::Patch(Entry& entry) {
    const VertexBuffer& source = entry.graphic->m_mesh;
    if (entry.batch < 0) {
        m_groupsStale |= !source.Indices().empty();
        return;
    }
    Batch& batch = m_batches[entry.batch];
    if (batch.stale) return;

    m_vertices.clear();
    const bool shown = AppendVertices(entry);
    const auto sameTriangles = [&] {
        // The mesh holds indices shifted by the slot's first vertex, so the shift is added before
        // comparing. A different number of indices also counts as a difference.
        return std::ranges::equal(
            source.Indices(), batch.mesh->Indices().subspan(entry.firstIndex, entry.indexCount),
            [&](std::uint32_t own, std::uint32_t held) { return own + entry.firstVertex == held; });
    };
    const int count = static_cast<int>(m_vertices.size());
    if (!shown || (count <= entry.capacity && ((entry.holdsQuads && source.IsAllQuads()) || sameTriangles()))) {
        // The spare vertices fall on one point, so their triangles cover nothing.
        m_vertices.resize(entry.capacity);
        if (entry.capacity > 0) batch.mesh->UpdateVertices(entry.firstVertex, m_vertices);
        return;
    }
    // What has grown once is likely to grow again.
    if (entry.capacity > 0) entry.graphic->m_placement.reserve = count / 4 * 3 / 2 * 4;
    // The reserve set above is half as much again, in whole quads: 20 vertices are 5 quads, 5 * 3
    // / 2 gives 7, so 28 are reserved. A slot of capacity 0 belonged to an unseen graphic, which
    // has appeared rather than grown.
    batch.stale = true;
}

void CanvasBatcher::Pack(Batch& batch) {
    m_vertices.clear();
    m_indices.clear();
    for (Entry& entry : std::span(m_entries).subspan(batch.firstEntry, batch.endEntry - batch.firstEntry)) {
        if (entry.batch < 0) continue;
        const VertexBuffer& source = entry.graphic->m_mesh;
        entry.firstVertex = static_cast<int>(m_vertices.size());
        entry.firstIndex = static_cast<int>(m_indices.size());
        entry.holdsQuads = source.IsAllQuads();
        if (AppendVertices(entry)) {
            for (const std::uint32_t index : source.Indices()) m_indices.push_back(entry.firstVertex + index);
            // Capped at twice the present size, so a graphic that has shrunk gives room back: with
            // a reserve of 28 and 8 vertices left, the slot gets 16.
            const int reserve =
                entry.holdsQuads ? std::min(entry.graphic->m_placement.reserve, 2 * source.VertexCount()) : 0;
            // The indices are pushed before the vertices they refer to exist; growing m_vertices
            // first would put them off by four.
            while (std::ssize(m_vertices) < entry.firstVertex + reserve) {
                for (const std::uint32_t corner : VertexBuffer::kQuadIndices)
                    m_indices.push_back(m_vertices.size() + corner);
                m_vertices.resize(m_vertices.size() + 4);
            }
        }
        // Stays 0 for a graphic that can't be seen, so its first visible change repacks the batch.
        entry.capacity = static_cast<int>(m_vertices.size()) - entry.firstVertex;
        entry.indexCount = static_cast<int>(m_indices.size()) - entry.firstIndex;
    }
    batch.mesh->SetGeometry(m_vertices, m_indices);
}

/// False, with nothing added, for a graphic that can't be seen.
bool CanvasBatcher::AppendVertices(const Entry& entry) {
    const Graphic& graphic = *entry.graphic;
    // A fully transparent graphic is dropped unless it shapes a mask, whose stencil is needed even
    // when its colour isn't seen.
    const Color tint = graphic.m_tint.WithAlpha(graphic.m_tint.a * entry.alpha);
    if (graphic.m_mesh.VertexCount() == 0 || (tint.a <= 0 && !entry.state.shapesMask)) return false;

    const Matrix4 toRoot = ToRootSpace(graphic);
    const bool tinted = !tint.Equals(Color::White());
    const std::size_t first = m_vertices.size();
    for (Vertex vertex : graphic.m_mesh.Vertices()) {
        vertex.position = toRoot.MultiplyPoint(vertex.position);
        if (tinted) vertex.color = Color(vertex.color) * tint;
        // A mask that isn't shown has the shape of its picture, whatever its colour.
        if (!entry.state.writeColor) vertex.color = Color32::White();
        m_vertices.push_back(vertex);
    }
    // Only the vertices added here are tested and taken back; those of earlier graphics in the
    // batch stay. A graphic partly inside is kept whole, and the clip rectangle goes along with
    // the draw item.
    if (entry.state.clip && LiesOutside(std::span(m_vertices).subspan(first), *entry.state.clip))
        m_vertices.resize(first);
    return m_vertices.size() > first;
}

Matrix4 CanvasBatcher::ToRootSpace(const Graphic& graphic) const {
    Matrix4 matrix = m_worldToRoot * graphic.GetTransform()->LocalToWorld();
    if (m_gridScale > 0 && graphic.SnapsToPixels() && IsUnscaledAndUpright(matrix)) {
        // A little off the half, where centred rectangles lie and rounding errors would make them jump about.
        constexpr float kRounding = 0.51f;
        // Moves the origin alone. At scale 2 with the grid origin at 960, a position of 10.3
        // becomes floor(20.6 + 960 + 0.51) = 981, and (981 - 960) / 2 puts it at 10.5.
        for (const int axis : {0, 1}) {
            const float pixel = std::floor(matrix(axis, 3) * m_gridScale + m_gridOrigin[axis] + kRounding);
            matrix(axis, 3) = (pixel - m_gridOrigin[axis]) / m_gridScale;
        }
    }
    return matrix;
}

// A batch whose graphics are all unseen has a mesh without indices and isn't counted.
int CanvasBatcher::BatchCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_batches, [](const Batch& batch) { return !batch.mesh->Indices().empty(); }));
}

void CanvasBatcher::Submit(DrawQueue& queue) const {
    // Between a walk and the next update, the batches refer to entries that are gone.
    if (m_groupsStale) return;
    const Canvas& root = *m_canvas.Root();
    // In world space a nested sorting canvas is sorted by its own distance; in screen space all of
    // them use the root's. The matrix is the root's either way, because the vertices are in its
    // space.
    const Canvas& placed = root.GetRenderMode() == RenderMode::WorldSpace ? m_canvas : root;
    const SortKey key{.sortingLayer = m_canvas.SortingLayerRank(),
                      .sortingOrder = m_canvas.SortingOrder(),
                      .distance = queue.DistanceTo(placed.GetTransform()->Position()),
                      .owner = root.InstanceId()};
    DrawItem item{.localToWorld = root.GetTransform()->LocalToWorld(), .layer = root.Object()->Layer()};
    for (const Batch& batch : m_batches) {
        // The first entry speaks for the batch, since Group puts only equal states together. The
        // batches share one key and are queued back to front.
        const State& state = m_entries[batch.firstEntry].state;
        item.mesh = batch.mesh.get();
        item.material = state.material.get();
        item.mainTexture = state.texture.get();
        item.stencil = state.stencil;
        item.clipRect = state.clip;
        item.writeColor = state.writeColor;
        item.alphaClip = state.shapesMask;
        queue.Add(key, item);
    }
}

}  // namespace rivod::engine
