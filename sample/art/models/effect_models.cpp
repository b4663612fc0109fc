/*
 * Makes the models used for effects and adds them to the art_fx group, some with a named material.
 * Flat shapes come from sheets and thin prisms. The marker and the cut screen also carry clips,
 * functions that turn a time t from 0 to 1 into a Pose keyed by node or bone name, so those names
 * must match the ones added to the model.
 */
#include "chance.h"
#include "models/models.h"
#include "shape/model.h"
#include "shape/solids.h"

namespace rivod::art {

namespace {

Mesh Beam() {
    constexpr float kLength = 10;
    // Moving the strip by half its length makes the beam start at the origin and run along +z.
    const Mesh strip = Sheet(kLength, 1).Turned(0, -90, 0).At(0, 0, kLength / 2);
    // The turns by 180 and 270 lie in the planes of the first two strips but face the other way,
    // so both planes have a front on either side.
    return strip + strip.Turned(0, 0, 90) + strip.Turned(0, 0, 180) + strip.Turned(0, 0, 270);
}

Mesh PathArrow() {
    const Mesh wing = Prism({{0, 0.05f}, {0.4f, -0.3f}, {0.4f, 0}, {0, 0.35f}}, 0.04f, kGold);
    return wing.Twinned().Turned(90, 0, 0).At(0, 0.08f, 0);
}

Model Marker() {
    Model marker("Marker", Lathe({{0.5f, 0.07f}, {0.4f, 0.07f}}, kGold, 16));
    marker.nodes.push_back(
        {"Arrow", "", {}, Lathe({{0, 0.25f}, {0.32f, 0.65f}, {0.13f, 0.65f}, {0.13f, 1}, {0, 1}}, kGold, 6)});
    marker.clips = {{"Bob", 1, "Loop", [](float t) {
                         // The arrow has six sides, so after 60 degrees it looks as it did at the
                         // start and the loop shows no jump.
                         return Pose{{"Arrow", {{0, 0.12f * Swing(t), 0}, {0, 60 * t, 0}}}};
                     }}};
    return marker;
}

/// A sheet of triangular shards, each on its own bone, which tumble outwards and shrink away.
Model CutScreen() {
    constexpr int kCells = 4;
    Mesh sheet = Terrain(
                     1, kCells, [](float, float) { return 0.f; }, kWhite)
                     .Turned(-90, 0, 0);

    Model screen("CutScreen", {}, "Unlit");
    screen.AddBone("Root", "", {});
    std::map<std::string, Vec3> middles;
    for (Triangle& shard : sheet.triangles) {
        // The sheet spans -0.5 to 0.5, so uv covers 0 to 1, with v = 0 at the top edge.
        for (Corner& corner : shard.corners) corner.uv = {0.5f + corner.position.x, 0.5f - corner.position.y};
        // The count is read before the insertion below, so names start at Shard0 and do not
        // repeat.
        const std::string name = "Shard" + std::to_string(middles.size());
        middles[name] = shard.Middle();
        screen.AddBone(name, "Root", shard.Middle(), {{shard}});
    }
    // Captured by value, since the clip is called after this function's locals are gone.
    const auto shatter = [=](float t) {
        Pose pose;
        for (const auto& [name, middle] : middles) {
            // Shards near the middle leave first. A middle lies less than 0.71 from the centre, so
            // start stays below 0.41 and the division below is sound.
            const float start = 0.05f + 0.5f * glm::length(middle);
            // Without the clamp, squaring would make flight positive before start. At distance
            // 0.3, start is 0.2, and t = 0.6 gives (0.4 / 0.8)^2 = 0.25.
            const float flight = std::pow(std::max(0.f, (t - start) / (1 - start)), 2.f);
            pose[name] = {middle * (1.5f * flight),
                          {0, 0, 140 * flight * NoiseAt(middle.x, middle.y, 0)},
                          Vec3(1 - 0.999f * flight)};
        }
        return pose;
    };
    screen.clips = {{"Cut_Screen", 1, "Clamp", shatter}};
    return screen;
}

}  // namespace

void AddEffectModels(Output& output) {
    const Model models[] = {Model("Quad", Sheet(1, 1), "Unlit/Transparent"),
                            Model("GroundQuad", Sheet(1, 1).Turned(90, 0, 0), "Unlit/Transparent"),
                            Model("Beam", Beam(), "Particles/Additive"),
                            Model("PathArrow", PathArrow()),
                            Marker(),
                            CutScreen()};
    for (const Model& model : models) output.AddModel("art_fx", model);
}

}  // namespace rivod::art
