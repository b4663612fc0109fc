/*
 * Gathers the draws of one camera and puts them in drawing order. Reset stores the view and
 * empties the queue, Add fills it, and Sort hands out pointers into the stored entries, so adding
 * after a sort can leave them dangling. Draw sources are kept apart from this, in a list of the
 * RenderWorld service.
 */
#include "engine/render/draw_queue.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_world.h"

namespace rivod::engine {
namespace {

bool HasTriangles(const DrawItem& item) {
    if (!item.mesh || item.subMesh < 0 || item.subMesh >= std::ssize(item.mesh->SubMeshes())) return false;
    return item.mesh->SubMeshes()[item.subMesh].indexCount >= 3;
}

bool DrawsBefore(const DrawQueue::Entry* first, const DrawQueue::Entry* second) {
    const SortKey& a = first->key;
    const SortKey& b = second->key;
    const bool opaque = a.queue <= render_queue::kLastOpaque;
    if (opaque != (b.queue <= render_queue::kLastOpaque)) return opaque;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue) return a.queue < b.queue;
    // Opaque draws go from near to far, the others from far to near: of distances 2 and 5, opaque
    // starts with 2 and transparent with 5.
    if (a.distance != b.distance) return (a.distance < b.distance) == opaque;
    if (a.owner != b.owner) return a.owner < b.owner;
    // Both point into one vector, so the lower address was added first. This keeps ties in order
    // although std::sort isn't stable.
    return first < second;
}

}  // namespace

void DrawQueue::Add(const SortKey& key, const DrawItem& item) {
    if (!HasTriangles(item)) return;
    Entry& entry = m_entries.emplace_back(Entry{key, item});
    // NaN would break the strict ordering that std::sort needs.
    if (std::isnan(key.distance)) entry.key.distance = 0;
    if (!item.material || item.material->IsDestroyed()) {
        entry.item.material = Material::Default(standard_shader::kError).get();
    }
}

float DrawQueue::DistanceTo(Vector3 worldPoint) const {
    const Vector3 seen = m_view.worldToCamera.MultiplyPoint(worldPoint);
    return m_view.orthographic ? seen.z : seen.Length();
}

void DrawQueue::Reset(const View& view) {
    m_view = view;
    m_entries.clear();
}

std::span<const DrawQueue::Entry* const> DrawQueue::Sort() {
    m_sorted.clear();
    for (const Entry& entry : m_entries) m_sorted.push_back(&entry);
    std::sort(m_sorted.begin(), m_sorted.end(), &DrawsBefore);
    return m_sorted;
}

void DrawSource::Add(DrawSource& source) {
    Service<RenderWorld>().sources.push_back(&source);
}

void DrawSource::Remove(DrawSource& source) {
    if (RenderWorld* world = FindService<RenderWorld>()) std::erase(world->sources, &source);
}

}  // namespace rivod::engine
