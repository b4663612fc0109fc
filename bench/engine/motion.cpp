// What walking, animated characters and rays cost the processor.

#include "engine/animation/animation.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "support/content.h"
#include "support/figure_model.h"
#include "support/figures.h"

namespace {

using namespace rivod;
using namespace rivod::engine;

constexpr double kFrame = 1.0 / 60;
constexpr int kBones = 30;

// The floor's box is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
// the characters are placed. It reaches from -40 to 40, so places drawn within 38 stay 2 clear of
// the edge. The three blocks are 2 high and centred at y = 1, so they stand on the floor.
constexpr char kSquare[] = R"({"children": [
    {"components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [80, 1, 80]}]},
    {"position": [-14, 1, 0], "components": [{"type": "BoxCollider", "size": [8, 2, 20]}]},
    {"position": [12, 1, 12], "components": [{"type": "BoxCollider", "size": [14, 2, 6]}]},
    {"position": [6, 1, -15], "components": [{"type": "BoxCollider", "size": [6, 2, 10]}]}]})";

/// A whole frame with every character in view: steering, posing, skin matrices, culling and sorting.
bench::Side Characters(int count) {
    // The scene lives in this call's locals, so the frame passed to `measure` may be run only
    // until `measure` returns.
    return [=](const std::function<void(const bench::Work&)>& measure) {
        Runtime runtime;
        const auto bundles = test::OpenContent({{"bundles/town/Figure.glb", test::FigureModel(kBones).Bytes()},
                                                {"bundles/town/Square.template", kSquare},
                                                {"bundles/town/Square.navmesh", R"({"geometry": "Square"})"}});
        test::Spawn(R"({"components": [{"type": "NavSurface", "mesh": "town:Square"}]})");
        test::Spawn(R"({"position": [0, 90, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]})");
        const auto original = ParseTemplate(R"({"template": "town:Figure", "components": [
        {"type": "NavAgent", "radius": 0.3, "avoidance": "Low", "angularSpeed": 1000, "stoppingDistance": 0.5}]})");

        // A fixed seed, so that runs with the same count draw the same places.
        Random random(1);
        const auto somewhere = [&] { return Vector3{random.Range(-38.f, 38.f), 0, random.Range(-38.f, 38.f)}; };
        std::vector<Handle<NavAgent>> agents;
        for (int i = 0; i < count; ++i) {
            agents.push_back(Instantiate(original->Root(), somewhere(), {})->GetComponent<NavAgent>());
        }
        const auto frame = [&] {
            for (const Handle<NavAgent> agent : agents) {
                // The threshold of 1 is above the stopping distance of 0.5, so a character is sent
                // on before it comes to rest.
                if (agent->RemainingDistance() < 1) agent->SetDestination(somewhere());
            }
            runtime.Step(kFrame);
        };
        // Half a second of game time goes by unmeasured, which keeps the cost of the first paths
        // and buffers out of the figures.
        for (int i = 0; i < 30; ++i) frame();
        measure(frame);
    };
}

/// A tap's ray, slanting down onto a square field of boxes.
bench::Side Rays(int side) {
    return [=](const std::function<void(const bench::Work&)>& measure) {
        Runtime runtime;
        std::vector<Vector3> places;
        for (int i = 0; i < side * side; ++i) {
            const Handle<SceneObject> box = SceneObject::Create();
            // Rows of `side` boxes, 3 apart: with a side of 10, box 23 stands at (9, 0, 6).
            box->GetTransform()->SetPosition(places.emplace_back(3.f * (i % side), 0, 3.f * (i / side)));
            box->AddComponent<BoxCollider>();
        }
        runtime.Step(Time::kFixedDelta);
        std::size_t next = 0;
        measure([&] {
            const Vector3 back{0.5f, 10, -8};
            // 37 shares no factor with 100 or 10,000, so the rays reach every box before one comes
            // again: 37, 74, then 111 % 100 = 11.
            next = (next + 37) % places.size();
            // The ray starts at the box's place plus `back` and runs along `-back`, so it points
            // at the box's centre, about 13 away.
            if (!Physics::Raycast({places[next] + back, -back}, 1000)) throw base::Error("the ray missed");
        });
    };
}

}  // namespace

int main() {
    double seconds = 0;
    std::int64_t allocations = 0;
    // Both numbers are taken inside the callback, while the scene behind `frame` still exists.
    Characters(100)([&](const bench::Work& frame) {
        seconds = bench::Seconds(frame);
        allocations = bench::Allocations([&] {
            for (int i = 0; i < 30; ++i) frame();
        });
    });
    bench::ReportLimit("frame of 100 walking characters of 30 bones", seconds * 1000, 2, "ms");
    bench::ReportLimit("allocations in 30 such frames", static_cast<double>(allocations), 0);
    // Four times the characters may cost up to five times as much, which leaves a little room
    // above linear growth.
    bench::CompareApart(
        {.figure = "frame of 400 walking characters", .baseline = "of 100", .limit = 5, .instructions = true},
        Characters(400), Characters(100));
    // The sides are squared: 100 gives 10,000 boxes and 10 gives 100. A hundredfold field may cost
    // three times as much, so a ray that tested each box in turn would fail.
    bench::CompareApart({.figure = "ray among 10,000 colliders", .baseline = "among 100", .limit = 3}, Rays(100),
                        Rays(10));
}
