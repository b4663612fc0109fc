#include "engine/canvas/graphics/mesh_effects.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/core/finite.h"
#include "engine/core/process_memory.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {
namespace {

/// Effects multiply each other's vertices, so one that would go beyond this is left out.
constexpr std::size_t kMostVertices = 1 << 19;

/// What the effects of a frame's rebuild admitted for the copies of their meshes that are made later in the frame,
/// until the frame is drawn and the heap holds those copies.
struct CopiesToDraw {
    CopiesToDraw() {
        Runtime::Current().AddSystem(Phase::Present, [this] { admitted = {}; });
    }
    ProcessMemory::Reservation admitted;
};

}  // namespace

RIVOD_COMPONENT(Shadow, "HostEngine.UI.Shadow");
RIVOD_COMPONENT(Outline, "HostEngine.UI.Outline");

void MeshEffect::SetGraphicDirty() const {
    if (const Handle<Graphic> graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void Shadow::Describe(Fields<Shadow>& fields) {
    fields.Add("effectColor", &Shadow::m_color)
        .Add("effectDistance", &Shadow::m_distance)
        .Add("useGraphicAlpha", &Shadow::m_useGraphicAlpha);
}

void Shadow::SetEffectColor(Color color) {
    if (!AcceptsFinite(Name(), "effect colour", color)) return;
    if (!std::exchange(m_color, color).Equals(color)) SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    if (AcceptsFinite(Name(), "effect distance", distance) && !std::exchange(m_distance, distance).Equals(distance))
        SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    if (std::exchange(m_useGraphicAlpha, use) != use) SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexBuffer& mesh) {
    PutCopiesBehind(mesh, std::array{m_distance});
}

void Shadow::PutCopiesBehind(VertexBuffer& mesh, std::span<const Vector2> offsets) {
    const std::size_t vertices = mesh.Vertices().size() * (offsets.size() + 1);
    if (vertices > kMostVertices) return;
    // Effects multiply each other's vertices, in the frame's rebuild, on every graphic that has them: what this one
    // makes and keeps is weighed first, with the copies that the graphic, the batch and the device make of it later in
    // the frame, and it is left out where the process has no room for them.
    const std::size_t made =
        vertices * sizeof(Vertex) + mesh.Indices().size() * (offsets.size() + 1) * sizeof(std::uint32_t);
    const std::size_t kept = mesh.Vertices().size() * sizeof(Vertex) + mesh.Indices().size() * sizeof(std::uint32_t);
    constexpr std::size_t kLaterCopies = 3;
    if (!ProcessMemory::Fits(made + kept + kLaterCopies * made)) {
        if (!std::exchange(m_refusalLogged, true)) {
            base::LogWarning("{0}: the process has no room for the {1} vertices of its effect", Name(), vertices);
        }
        return;
    }
    Service<CopiesToDraw>().admitted.Absorb(ProcessMemory::Admit(kLaterCopies * made));
    m_original = mesh;
    mesh.Clear();
    const Color32 color = m_color;
    for (const Vector2 offset : offsets) {
        mesh.Append(m_original);
        for (Vertex& vertex : mesh.Vertices().last(m_original.VertexCount())) {
            const int alpha = m_useGraphicAlpha ? color.a * vertex.color.a / 255 : color.a;
            vertex.position += offset.XYZ();
            vertex.color = {color.r, color.g, color.b, static_cast<std::uint8_t>(alpha)};
        }
    }
    mesh.Append(m_original);
}

void Outline::ModifyMesh(VertexBuffer& mesh) {
    const auto [x, y] = EffectDistance();
    PutCopiesBehind(mesh, std::array{Vector2(x, y), Vector2(x, -y), Vector2(-x, y), Vector2(-x, -y)});
}

}  // namespace rivod::engine
