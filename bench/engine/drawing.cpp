/*
 * Measures how a frame's drawing work grows with the number of skinned characters that carry
 * particles. Each side sets up a camera and a crowd sharing one mesh, runs it until the expected
 * draw calls appear, and hands over a single frame as the work. The same builder serves the
 * absolute figures for 100 characters and the comparison of 400 with 100.
 */
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "support/figures.h"

namespace rivod::engine {
namespace {

constexpr int kBones = 30;
constexpr double kFrame = 1.0 / 60;

std::shared_ptr<Mesh> SkinnedSphere() {
    // A clone, because the skin set below would otherwise end up on the primitive's own mesh.
    const auto mesh = std::static_pointer_cast<Mesh>(Mesh::Of(Primitive::Sphere)->Clone());
    std::vector<BoneWeights> weights(mesh->Vertices().size());
    // Ties each vertex fully to one bone, going round all 30: vertex 31 follows bone 1 with weight
    // 1.
    for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = {{static_cast<std::uint8_t>(i % kBones)}, {1}};
    mesh->SetSkin(std::move(weights), std::vector<Matrix4>(kBones));
    return mesh;
}

void AddCharacter(const std::shared_ptr<Mesh>& mesh, Vector3 position) {
    const Handle<SceneObject> body = SceneObject::Create();
    body->GetTransform()->SetPosition(position);
    std::vector<Handle<Transform>> bones;
    for (int i = 0; i < kBones; ++i) bones.push_back(SceneObject::Create("Bone", body->GetTransform())->GetTransform());
    const Handle<SkinnedMeshRenderer> renderer = body->AddComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetBones(std::move(bones));
    body->AddComponent<ParticleSystem>();
}

/// Without a window a frame culls, poses, builds and sorts, and rasterises nothing.
bench::Side Frames(int characters) {
    return [=](const std::function<void(const bench::Work&)>& measure) {
        Runtime runtime;
        SceneObject::Create()->AddComponent<Camera>();
        const std::shared_ptr<Mesh> mesh = SkinnedSphere();
        // Rows of 20, with x from -10 to 9, each row 1 further away. The last of 400 stands at x 9
        // and depth 39.
        for (int i = 0; i < characters; ++i) AddCharacter(mesh, Vector3(i % 20 - 10, 0, 20 + i / 20));
        const auto frame = [&] { runtime.Step(kFrame); };
        // Runs 1.5 seconds of game time, so the particle systems have something to draw.
        for (int i = 0; i < 90; ++i) frame();
        // One call for the skin and one for the particles, so 100 characters need 200. A character
        // out of view would be culled and make the frame look too cheap.
        if (Graphics::DrawCalls() != 2 * characters) throw base::Error("not every character is in view");
        measure(frame);
    };
}

}  // namespace
}  // namespace rivod::engine

int main() {
    using namespace rivod;
    double seconds = 0;
    std::int64_t allocations = 0;
    engine::Frames(100)([&](const bench::Work& frame) {
        seconds = bench::Seconds(frame);
        allocations = bench::Allocations(frame);
    });
    bench::Report("queueing 100 skins of 30 bones, each with particles", seconds * 1000, "ms");
    // Four times the characters may cost up to five times as much, which leaves a quarter above
    // linear growth.
    bench::CompareApart({.figure = "queueing 400 of them", .baseline = "100", .limit = 5, .instructions = true},
                        engine::Frames(400), engine::Frames(100));
    bench::ReportLimit("allocations in such a frame", static_cast<double>(allocations), 0);
}
