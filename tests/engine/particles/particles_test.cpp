/*
 * Runs particle systems and trails for set times and compares particle counts or single pixels
 * with values worked out from their settings. Counting tests need just the engine's clock, while
 * the picture tests draw on a stage with a blue background. Systems are spawned from short JSON
 * fields, so anything not named there keeps its default.
 */
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/stage.h"

namespace rivod::engine {
namespace {

using test::Shows;

// The fields are pasted into the component's JSON, so they must be its inner text without braces.
// The doubled braces are how the format string writes single ones.
Handle<ParticleSystem> AddSystem(std::string_view fields, Handle<Transform> parent = {}) {
    return test::Spawn(base::Format(R"({{"components": [{{"type": "ParticleSystem", {0}}}]}})", fields), parent)
        ->GetComponent<ParticleSystem>();
}

using Particles = test::EngineTest;

TEST_F(Particles, EmissionFollowsRateBurstsDelayAndLimit) {
    // Fractions do not count: 2 seconds at 10.2 give 20. In the burst case cycles begin at 0, 0.9
    // and 1.8, giving 3 * 3, and the later burst fires at 0.5 and 1.4, giving 2 * 10, so 29
    // together.
    const std::pair<const char*, int> countsAfterTwoSeconds[] = {
        {R"("rate": 10.2)", 20},
        {R"("rate": 10.2, "loop": false)", 10},
        {R"("rate": 10.2, "delay": 1.5)", 5},
        {R"("rate": 10.2, "playbackSpeed": 2)", 40},
        {R"("rate": 1e30, "maxParticles": 7)", 7},
        {R"("rate": 0, "duration": 0.9, "bursts": [{"count": 3}, {"time": 0.5, "count": 10}])", 29},
        {R"("rate": 0, "duration": 0, "loop": false, "bursts": [{"count": 3}])", 3},
        {R"("playOnEnable": false)", 0},
    };
    for (const auto& [fields, count] : countsAfterTwoSeconds) {
        // The long lifetime keeps any particle from dying, so the count equals the number emitted.
        const auto system = AddSystem(std::string(fields) + R"(, "lifetime": 100)");
        RunFor(2);
        EXPECT_EQ(system->ParticleCount(), count) << fields;
    }
}

TEST_F(Particles, StoppingLetsThemFinishAndSpeedZeroFreezes) {
    const auto system = AddSystem(R"("rate": 30)");
    const auto child = AddSystem(R"("rate": 30)", system->GetTransform());
    RunFor(0.5);
    system->Stop();
    // Stop reaches the child too, but the speed of 0 does not: the child's particles die off while
    // the parent's stay exactly where they were.
    system->SetPlaybackSpeed(0);
    const Bounds frozen = system->WorldBounds();
    RunFor(0.4);
    EXPECT_TRUE(child->IsPlaying());
    RunFor(0.7);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(system->WorldBounds(), frozen);
    EXPECT_GT(system->ParticleCount(), 10);
}

TEST_F(Particles, APooledEffectStartsAfresh) {
    const auto system = AddSystem(R"("rate": 0, "loop": false, "lifetime": 5, "bursts": [{"count": 4}])");
    RunFor(2);
    system->Object()->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Object()->SetActive(true);
    // Enabling has already started the effect, so this second start must not fire the burst again
    // and leave 8.
    system->Play();
    Frames(2);
    EXPECT_EQ(system->ParticleCount(), 4);
}

using ParticlePictures = test::Stage;

TEST_F(ParticlePictures, ParticlesFlyFadeAndFollowTheirSpace) {
    const std::string one = R"("rate": 0, "loop": false, "bursts": [{"count": 1}], "radius": 0, "angle": 0,
                               "speed": 1, "size": 0.5, "lifetime": 2, "colorOverLife": ["#ff0000", "#00ff00"])";
    const auto carrier = SceneObject::Create()->GetTransform();
    carrier->SetLocalScale({2, 2, 2});
    AddSystem(one, carrier);
    AddSystem(one + R"(, "worldSpace": true)", carrier);
    RunFor(1);
    // Moved after the last frame, so the system in local space is carried along to the right while
    // the one in world space stays behind. Halfway through life both are midway from red to green.
    carrier->SetPosition({3, 0, 0});
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(54, 74), Shows("#808000"));
    EXPECT_THAT(picture->Pixel(80, 70), Shows("#808000"));
    EXPECT_THAT(picture->Pixel(56, 70), Shows("blue"));
}

TEST_F(ParticlePictures, ATrailFollowsFadesAndCanBeHeld) {
    const auto trail = Add<TrailRenderer>("TrailRenderer", R"("time": 1, "startWidth": 2, "color": "#ff0000")");
    for (int step = -16; step <= 16; ++step) {
        trail->GetTransform()->SetPosition({step / 4.f, 0, 0});
        Frames();
    }
    const auto picture = Shoot();
    EXPECT_THAT(picture->Pixel(85, 57), Shows("red"));
    EXPECT_THAT(picture->Pixel(25, 50), Shows("red"));
    // The trail narrows towards its old end: the same height that is red near the head is already
    // background here.
    EXPECT_THAT(picture->Pixel(25, 57), Shows("blue"));

    trail->SetLifetime(1e6f);
    RunFor(2);
    EXPECT_THAT(Middle(), Shows("red"));
    trail->SetLifetime(1);
    // The middle's points are over 2 seconds old, so shortening the lifetime must drop them at
    // once, without a frame in between.
    EXPECT_THAT(Middle(), Shows("blue"));
    trail->GetTransform()->SetPosition({-4, 0, 0});
    EXPECT_THAT(Middle(), Shows("red"));
    trail->Clear();
    EXPECT_THAT(Middle(), Shows("blue"));
}

}  // namespace
}  // namespace rivod::engine
