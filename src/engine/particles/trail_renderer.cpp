/*
 * Records where an object has been and draws a ribbon through those points, turned towards the
 * camera. The points run from the oldest to the newest, and late updates drop expired ones from
 * the list and add the current position at its end. Prepare relies on that order to taper and
 * colour the ribbon from tail to object.
 */
#include "engine/particles/trail_renderer.h"

#include "engine/core/core.h"
#include "engine/render/draw_queue.h"
#include "engine/render/mesh_builder.h"

namespace rivod::engine {
namespace {

constexpr std::size_t kMaxPoints = 1024;

}  // namespace

RIVOD_COMPONENT(TrailRenderer, "HostEngine.TrailRenderer");

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
    fields.Include<Renderer>()
        .Add("time", &TrailRenderer::m_lifetime)
        .Add("startWidth", &TrailRenderer::m_startWidth)
        .Add("endWidth", &TrailRenderer::m_endWidth)
        .Add("minVertexDistance", &TrailRenderer::m_minVertexDistance)
        .Add("color", &TrailRenderer::m_color);
}

/// After everything that may move the object.
int TrailRenderer::UpdateOrder() const {
    return std::numeric_limits<int>::max();
}

void TrailRenderer::OnLateUpdate() {
    const Point head{GetTransform()->Position(), Time::PreciseNow()};
    // The negation also drops points when the lifetime is not a number.
    std::erase_if(m_points, [&](const Point& point) { return !(head.born - point.born <= m_lifetime); });
    // An object at rest adds nothing while its points go on expiring, so the trail shrinks up to
    // it.
    if (!m_points.empty() && m_points.back().position == head.position) return;

    // The newest point stays with the object until it is far enough from the one before.
    const std::size_t count = m_points.size();
    // With a minimum of 0.1 and moves of 0.04, the points at 0.04 and 0.08 are each replaced, and
    // the one at 0.12 stays.
    if (count >= 2 && Vector3::Distance(m_points[count - 2].position, m_points.back().position) < m_minVertexDistance) {
        m_points.pop_back();
    }
    if (m_points.size() == kMaxPoints) m_points.erase(m_points.begin());
    m_points.push_back(head);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds(GetTransform()->Position(), {});
    for (const Point& point : m_points) bounds.Encapsulate(point.position);
    if (m_points.size() >= 2) bounds.Expand(std::max(m_startWidth, m_endWidth));
    return bounds;
}

void TrailRenderer::Prepare(DrawItem& item, const DrawQueue& queue) {
    if (m_points.size() < 2) return;
    const View& view = queue.GetView();
    const std::size_t last = m_points.size() - 1;
    const auto stepTo = [&](std::size_t i) {
        return Vector3::Distance(m_points[i - 1].position, m_points[i].position);
    };
    float length = 0;
    for (std::size_t i = 1; i <= last; ++i) length += stepTo(i);

    // The two edges of the ribbon at a point; `along` runs from 0 at the object to 1 at the tail.
    const auto edgesAt = [&](std::size_t i, float along) {
        const Vector3 position = m_points[i].position;
        // Taken between both neighbours, so that the ribbon bends evenly at a point; the two ends
        // use their single neighbour.
        const Vector3 heading = m_points[std::min(i + 1, last)].position - m_points[i > 0 ? i - 1 : 0].position;
        // An orthographic camera sees along one direction everywhere, a perspective one along the
        // line to each point.
        const Vector3 sight = view.orthographic ? view.rotation * Vector3::Forward() : position - view.position;
        const Vector3 side = Vector3::Cross(sight, heading).Normalized() * (Lerp(m_startWidth, m_endWidth, along) / 2);
        const Vector3 normal = -sight.Normalized();
        const Color32 color = m_color.Evaluate(along);
        return std::pair(Vertex{position - side, normal, color, {along, 0}},
                         Vertex{position + side, normal, color, {along, 1}});
    };

    MeshBuilder& builder = MeshBuilder::Scratch();
    // Index 0 is the oldest point, hence the tail, where `along` is 1.
    auto behind = edgesAt(0, 1);
    float covered = 0;
    for (std::size_t i = 1; i <= last; ++i) {
        covered += stepTo(i);
        // Measured by length, not by point count, so uneven spacing doesn't distort the width,
        // colour or texture. After 1 of 4 units `along` is 0.75.
        const auto ahead = edgesAt(i, InverseLerp(length, 0, covered));
        builder.AddQuad({behind.first, behind.second, ahead.second, ahead.first});
        // The next quad starts on the very edge where this one ended, which leaves no gap at
        // bends.
        behind = ahead;
    }
    builder.CopyTo(m_mesh);
    item.mesh = &m_mesh;
}

}  // namespace rivod::engine
