/*
 * Spawns small scenes from JSON and checks what rays, lines and trigger callbacks report about
 * them, in 3D and in 2D. The ray tests query straight after a spawn or a change, with no frame in
 * between, and compare the hits with distances worked out by hand or by marching along the ray.
 * The trigger tests move bodies through their transforms, run one frame per physics step and read
 * what listener components have recorded. Objects of one test share a world, so a loop over cases
 * destroys its object before it makes the next.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_2d.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/triggers.h"
#include "support/content.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace rivod::engine {
namespace {

using test::Near;
using test::Spawn;
using testing::ElementsAre;

// Writes down each callback as a line such as "enter Coin", in the order in which they come. An
// object named Coin is destroyed from inside the enter callback, which puts a removal in the
// middle of a step.
class TriggerLog : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Handle<Collider> other) override {
        lines.push_back("enter " + other->Name());
        if (other->Name() == "Coin") DestroyImmediate(other->Object());
    }
    void OnTriggerStay(Handle<Collider> other) override { lines.push_back("stay " + other->Name()); }
    void OnTriggerExit(Handle<Collider> other) override { lines.push_back("exit " + other->Name()); }

    std::vector<std::string> lines;
};

class PhysicsTest : public test::EngineTest {
protected:
    static std::vector<std::string> NamesAlongZ(float distance = kInfinity,
                                                LayerMask layers = Physics::kDefaultLayers) {
        std::vector<std::string> names;
        for (const RayHit& hit : Physics::RaycastAll({{}, Vector3::Forward()}, distance, layers))
            names.push_back(hit.Object()->Name());
        return names;
    }

    /// What the log hears in one physics step.
    std::vector<std::string> Step(Handle<TriggerLog> log) {
        Frames(1, 0.0201);
        // The log is emptied as it is read, so the next call returns only what its own step adds.
        return std::exchange(log->lines, {});
    }
};

// The distances work out from a form's centre and half its depth along z. The first box has its
// centre at 10 + 0.25 × -4 = 9 and half a depth of 2, so it begins at 7; the sphere takes its
// largest scale, 4, for a radius of 2 and begins at 8. The last mesh is mirrored, which reverses
// the winding of its triangles, yet its normal must still face the ray.
TEST_F(PhysicsTest, RaysHitEachScaledFormFromOutsideOnly) {
    const std::pair<const char*, float> cases[] = {
        {R"("scale": [1, 1, -4], "components": [{"type": "BoxCollider", "center": [0, 0, 0.25]}])", 7},
        {R"("rotation": [0, 90, 0], "components": [{"type": "BoxCollider", "size": [6, 1, 1]}])", 7},
        {R"("scale": [1, 4, 1], "components": [{"type": "SphereCollider", "isTrigger": true}])", 8},
        {R"("rotation": [90, 0, 0], "scale": [1, 3, 1], "components": [{"type": "CapsuleCollider"}])", 7},
        {R"("scale": 4, "components": [{"type": "MeshCollider", "mesh": "Cube"}])", 8},
        {R"("scale": [-4, 4, 4], "components": [{"type": "MeshRenderer", "mesh": "Cube"}, {"type": "MeshCollider"}])",
         8}};
    for (const auto& [form, distance] : cases) {
        SCOPED_TRACE(form);
        const auto object = Spawn(base::Format(R"({{"position": [0, 0, 10], {0}}})", form));
        const std::vector<RayHit> hits = Physics::RaycastAll({{}, Vector3::Forward()});
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0].distance, distance, 1e-4);
        EXPECT_THAT(hits[0].point, Near({0, 0, distance}));
        EXPECT_THAT(hits[0].normal, Near(Vector3::Back(), 0.01f));
        EXPECT_NEAR(hits[0].collider->WorldBounds().Min().z, distance, 1e-4);
        // The start at z = 9.8 lies inside each of the six forms, and a collider isn't hit from
        // within, whichever way the ray leaves.
        for (const Vector3 direction : {Vector3::Forward(), Vector3::Back(), Vector3{1, 2, 3}}) {
            EXPECT_FALSE(Physics::Raycast({{0.1f, 0.1f, 9.8f}, direction}));
        }
        DestroyImmediate(object);
    }
}

// Each form is given twice: as a collider, and as a function that is zero or less inside it.
// Marching along a ray with the function finds the entry that the collider's hit must match.
TEST_F(PhysicsTest, RaysThroughEveryPartOfAFormHitItsSurfaceShortOrLong) {
    // A character's capsule stands on the ground at z = 10: its lower cap is centred at y = 0.5, its upper one at 1.2.
    const auto capsule = [](Vector3 point) {
        const Vector3 centre{0, std::clamp(point.y, 0.5f, 1.2f), 10};
        return Vector3::Distance(point, centre) - 0.5f;
    };
    const auto sphere = [](Vector3 point) { return Vector3::Distance(point, {0, 0.5f, 10}) - 0.5f; };
    const auto box = [](Vector3 point) {
        // A negative value means within the box on that axis, so the largest of the three is at
        // most zero only inside on all of them. Beyond an edge it is no true distance, but the
        // march reads only its sign.
        const Vector3 outside = Vector3::Abs(point - Vector3{0, 0.85f, 10}) - Vector3{0.5f, 0.85f, 0.5f};
        return std::max({outside.x, outside.y, outside.z});
    };
    struct Form {
        const char* json;
        std::function<float(Vector3)> surface;
    };
    const Form forms[] = {
        {R"({"type": "CapsuleCollider", "center": [0, 0.85, 0], "radius": 0.5, "height": 1.7})", capsule},
        {R"({"type": "SphereCollider", "center": [0, 0.5, 0], "radius": 0.5})", sphere},
        {R"({"type": "BoxCollider", "center": [0, 0.85, 0], "size": [1, 1.7, 1]})", box}};
    // Each ray starts at `from` and heads for `towards`: through the lower cap 0.34 deep, the waist, the upper cap,
    // along the sides, over the top and beneath the feet, and slanting down from a camera.
    struct Case {
        Vector3 from;
        Vector3 towards;
    };
    const Case rays[] = {{{0, 0.34f, 0}, {0, 0.34f, 10}},     {{0.3f, 0.2f, 0}, {0.3f, 0.2f, 10}},
                         {{0, 0.85f, 0}, {0, 0.85f, 10}},     {{0.45f, 0.85f, 0}, {0.45f, 0.85f, 10}},
                         {{0, 1.5f, 0}, {0, 1.5f, 10}},       {{0.2f, 1.6f, 0}, {0.2f, 1.6f, 10}},
                         {{0, 0.02f, 0}, {0, 0.02f, 10}},     {{0.49f, 0.5f, 0}, {0.49f, 0.5f, 10}},
                         {{0.4f, 0.1f, 0}, {0.4f, 0.1f, 10}}, {{0.55f, 0.85f, 0}, {0.55f, 0.85f, 10}},
                         {{0, 1.75f, 0}, {0, 1.75f, 10}},     {{0, -0.05f, 0}, {0, -0.05f, 10}},
                         {{0.3f, 20, 10}, {0.3f, 0, 10}},     {{0.2f, -20, 10.1f}, {0.2f, 0, 10.1f}},
                         {{20, 0.3f, 10}, {0, 0.3f, 10}},     {{0, 6, 2}, {0, 0.3f, 10}},
                         {{3, 8, 1}, {0.1f, 0.2f, 10}},       {{-2, 5, 25}, {0, 1.6f, 10}},
                         {{4, 3, 0}, {0.35f, 0.15f, 10}},     {{-9, 0.4f, 3}, {0.2f, 0.4f, 10}}};
    for (const Form& form : forms) {
        const auto object = Spawn(base::Format(R"({{"position": [0, 0, 10], "components": [{0}]}})", form.json));
        for (const auto& [from, towards] : rays) {
            const Ray ray(from, towards - from);
            // Where the ray first enters the form, found by marching finely along it.
            std::optional<float> entry;
            // 400,000 steps of 0.0001 cover 40 units, and the entry found overshoots the surface
            // by at most about one step, far less than the 0.002 allowed below.
            for (int step = 0; step < 400000 && !entry; ++step) {
                if (form.surface(ray.GetPoint(step * 1e-4f)) <= 0) entry = step * 1e-4f;
            }
            // The same ray started 960 units further back must hit the same point. There a squared
            // distance is above 900,000, where neighbouring floats lie 0.0625 apart, while the
            // squared radius is 0.25, so squaring the whole length in single precision would lose
            // the surface.
            for (const float back : {0.f, 960.f}) {
                SCOPED_TRACE(base::Format("{0}, a ray from {1} to {2}, started {3} further back", form.json,
                                          from.ToString(2), towards.ToString(2), back));
                const Ray cast(ray.GetPoint(-back), ray.direction);
                const std::vector<RayHit> hits = Physics::RaycastAll(cast, back + 40);
                // Misses are cases too: at x = 0.4, y = 0.1 the ray passes the lower cap's centre
                // at √(0.16 + 0.16) ≈ 0.57, outside its radius of 0.5, but goes through the box.
                if (!entry) {
                    EXPECT_THAT(hits, testing::IsEmpty());
                    continue;
                }
                if (hits.size() != 1) {
                    ADD_FAILURE() << hits.size() << " hits";
                    continue;
                }
                EXPECT_NEAR(hits[0].distance, *entry + back, 2e-3f);
                EXPECT_THAT(hits[0].point, Near(ray.GetPoint(*entry), 2e-3f));
                EXPECT_LT(Vector3::Dot(hits[0].normal, ray.direction), 0);
            }
        }
        DestroyImmediate(object);
    }
}

// The box has no height, so its top is the plane y = 0 in which the targets lie. They spiral
// outwards to 0.9 × 199 = 179.1 units, where a ray from 12 up comes in at about four degrees: an
// error of 0.0003 in height there already shifts the hit by some 0.005, the whole tolerance.
TEST_F(PhysicsTest, SlantedRaysLandExactlyOnLargeAndFlatBoxes) {
    Spawn(R"({"components": [{"type": "BoxCollider", "size": [2000, 0, 2000]}]})");
    for (int i = 0; i < 200; ++i) {
        const Vector3 target = Quaternion::Euler(0, 37.f * i, 0) * Vector3{0, 0, 0.9f * i}, eye{3, 12, -9};
        const std::optional<RayHit> hit = Physics::Raycast({eye, target - eye});
        ASSERT_TRUE(hit) << i;
        ASSERT_THAT(hit->point, Near(target, 0.005f));
        ASSERT_THAT(hit->normal, Near(Vector3::Up(), 0.01f));
    }
}

// The forms begin 0.5 before their centres: Near at 2.5, Ignored at 5.5 and Far at 8.5. No frame
// runs between a change and the next query, so the query itself has to take in moves, new radii
// and disabling.
TEST_F(PhysicsTest, QueriesSeeThisFramesChangesAndKeepToDistanceAndMask) {
    const auto root = Spawn(R"({"children": [
        {"name": "Far", "position": [0, 0, 9], "layer": "UI", "components": [{"type": "BoxCollider"}]},
        {"name": "Near", "position": [0, 0, 3], "components": [{"type": "SphereCollider"}]},
        {"name": "Ignored", "position": [0, 0, 6], "layer": 2, "components": [{"type": "BoxCollider"}]}]})");
    EXPECT_THAT(NamesAlongZ(), ElementsAre("Near", "Far"));
    // The full mask brings in the object on layer 2, which the default mask leaves out; Far, at
    // 8.5, is past the reach of 8.
    EXPECT_THAT(NamesAlongZ(8, LayerMask::Everything()), ElementsAre("Near", "Ignored"));
    EXPECT_THAT(NamesAlongZ(kInfinity, LayerMask::Of(Layers::kUI)), ElementsAre("Far"));
    EXPECT_FALSE(Physics::Linecast({}, {0, 0, 2.4f}));
    EXPECT_EQ(Physics::Linecast({0, 0, 20}, {})->Object()->Name(), "Far");

    const auto sphere = root->GetComponentInChildren<SphereCollider>();
    root->GetTransform()->SetPosition({1, 0, 0});
    EXPECT_THAT(NamesAlongZ(), ElementsAre());
    sphere->SetRadius(1.5f);
    EXPECT_THAT(NamesAlongZ(), ElementsAre("Near"));
    sphere->SetEnabled(false);
    root->GetTransform()->SetPosition({});
    EXPECT_THAT(NamesAlongZ(), ElementsAre("Far"));
    sphere->SetEnabled(true);
    EXPECT_THAT(NamesAlongZ(), ElementsAre("Near", "Far"));

    sphere->SetRadius(NAN);
    EXPECT_THAT(NamesAlongZ(), ElementsAre("Near", "Far")) << "a radius that is not a number is refused";
    EXPECT_FALSE(Physics::Raycast({{NAN, 0, 0}, Vector3::Forward()}));
    EXPECT_FALSE(Physics::Raycast({{}, {}}));
    EXPECT_EQ(m_log.Errors().size(), 2u);
}

// Area spans x from 4 to 6 and the capsule's radius is 0.5, so at 3.45 the player's edge is at
// 3.95, outside, and at 3.55 it is at 4.05, inside. Neighbour overlaps Area throughout, but
// neither has a body, so Area's log never names it. Model lies inside its own parent's trigger,
// and the player isn't told of it.
TEST_F(PhysicsTest, ABodyMovedByItsTransformEntersStaysInAndLeavesTriggers) {
    const auto area =
        Spawn(
            R"({"name": "Area", "position": [5, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]})")
            ->AddComponent<TriggerLog>();
    Spawn(
        R"({"name": "Neighbour", "position": [5, 0, 1.4], "components": [{"type": "SphereCollider", "isTrigger": true}]})");
    const auto player =
        Spawn(
            R"({"name": "Player", "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider", "isTrigger": true}],
        "children": [{"name": "Model", "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}]}]})")
            ->AddComponent<TriggerLog>();
    const auto moveTo = [&](float x) { player->GetTransform()->SetPosition({x, 0, 0}); };

    moveTo(3.45f);
    EXPECT_THAT(Step(player), ElementsAre());
    moveTo(3.55f);
    EXPECT_THAT(Step(player), ElementsAre("enter Area"));
    EXPECT_THAT(Step(player), ElementsAre("stay Area"));
    moveTo(0);
    EXPECT_THAT(Step(player), ElementsAre("exit Area"));
    EXPECT_THAT(area->lines, ElementsAre("enter Player", "stay Player", "exit Player"));

    // Coin appears where the player stands. It is destroyed during the enter callback, so the next
    // step must bring neither a stay nor an exit for it.
    Spawn(R"({"name": "Coin", "components": [{"type": "SphereCollider", "isTrigger": true}]})");
    EXPECT_THAT(Step(player), ElementsAre("enter Coin"));
    EXPECT_THAT(Step(player), ElementsAre());
    // Without its body the player is told nothing, though it now stands in the middle of Area.
    DestroyImmediate(player->GetComponent<RigidBody>());
    moveTo(5);
    EXPECT_THAT(Step(player), ElementsAre());
    EXPECT_THAT(m_log.Errors(), ElementsAre());
}

/// Counts what its object's triggers hear.
class TriggerCount : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Handle<Collider>) override { ++enters; }
    void OnTriggerStay(Handle<Collider>) override { ++stays; }
    void OnTriggerExit(Handle<Collider>) override { ++exits; }

    int enters = 0;
    int stays = 0;
    int exits = 0;
};

// Totals are pairs times two, since both objects of a pair carry a listener. Past the bound, later
// steps must keep the same pairs: another choice would show up as exits and enters although
// nothing has moved.
TEST_F(PhysicsTest, ManyOverlappingTriggersAreToldOnceAPairAndEachStepTakesABoundedNumber) {
    std::vector<Handle<TriggerCount>> counts;
    const auto spawn = [&](int count) {
        for (int i = 0; i < count; ++i) {
            counts.push_back(
                Spawn(R"({"components": [{"type": "RigidBody"}, {"type": "SphereCollider", "isTrigger": true}]})")
                    ->AddComponent<TriggerCount>());
        }
    };
    const auto total = [&](int TriggerCount::*field) {
        int sum = 0;
        for (const auto& count : counts) sum += (*count).*field;
        return sum;
    };
    const auto step = [&] {
        for (const auto& count : counts) count->enters = count->stays = count->exits = 0;
        Frames(1, 0.0201);
    };

    // 60 bodies in one place make 1,770 pairs, each heard by both of its sides.
    spawn(60);
    step();
    EXPECT_EQ(total(&TriggerCount::enters), 2 * 1770);
    step();
    EXPECT_EQ(total(&TriggerCount::enters), 0);
    EXPECT_EQ(total(&TriggerCount::stays), 2 * 1770);
    // One body leaves its 59 partners, and those 59 still make 59 × 58 / 2 = 1,711 pairs among
    // themselves.
    counts[0]->GetTransform()->SetPosition({50, 0, 0});
    step();
    EXPECT_EQ(total(&TriggerCount::exits), 2 * 59);
    EXPECT_EQ(total(&TriggerCount::stays), 2 * 1711);

    // 1,800 make 1.6 million pairs, which no step could compare by searching a list; a step takes the most it may.
    spawn(1740);
    step();
    EXPECT_EQ(total(&TriggerCount::enters) + total(&TriggerCount::stays),
              2 * static_cast<int>(Triggers::kMostOverlaps));
    for (int i = 0; i < 2; ++i) {
        step();
        EXPECT_EQ(total(&TriggerCount::stays), 2 * static_cast<int>(Triggers::kMostOverlaps)) << "the same are kept";
        EXPECT_EQ(total(&TriggerCount::enters) + total(&TriggerCount::exits), 0);
    }
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("more than 4096 triggers overlap at once")));
}

// The order of spawning matters: one pair is made before the crowd and one after it. Even with
// each pair counted once, the crowd has 400 × 399 / 2 = 79,800, more than the 65,536 in the
// message, so the step stops before the later pair.
TEST_F(PhysicsTest, AStepVisitsABoundedNumberOfPairsWhateverTheyHold) {
    // A trigger on a body beside a wall, alone in its place; its listener counts what it hears.
    const auto pair = [&](float x) {
        Spawn(base::Format(R"({{"position": [{0}, 0, 0], "components": [{{"type": "BoxCollider"}}]}})", x));
        return Spawn(base::Format(R"({{"position": [{0}, 0, 0], "components": [{{"type": "RigidBody"}},
                                      {{"type": "SphereCollider", "isTrigger": true}}]}})",
                                  x))
            ->AddComponent<TriggerCount>();
    };
    const Handle<TriggerCount> before = pair(100);
    // 400 solid bodies in one place: no trigger among them, but 160,000 pairs whose boxes touch.
    std::vector<Handle<SceneObject>> crowd;
    for (int i = 0; i < 400; ++i) {
        crowd.push_back(Spawn(R"({"components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]})"));
    }
    const Handle<TriggerCount> after = pair(200);
    for (int i = 0; i < 3; ++i) Frames(1, 0.0201);
    // The pair met before the bound is told, the one past it not; the bound is said once.
    EXPECT_EQ(before->enters, 1);
    EXPECT_EQ(before->stays, 2);
    EXPECT_EQ(after->enters + after->stays, 0);
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("more than 65536 pairs of colliders lie close")));

    // With the crowd gone the later pair is reached at last and gets its enter now, while the
    // earlier one goes on to its third stay.
    for (const Handle<SceneObject> object : crowd) DestroyImmediate(object);
    Frames(1, 0.0201);
    EXPECT_EQ(after->enters, 1);
    EXPECT_EQ(before->stays, 3);
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

// Spheres of radius 0.25 stand at x = 1, 2, 3 and so on, so the first surface is at 0.75 and the
// last one kept at kMostHits - 0.25. A list cut off in the order of discovery would fail on that
// last distance.
TEST_F(PhysicsTest, ARayThroughMoreCollidersThanItMayGiveGivesTheNearest) {
    constexpr int kCount = static_cast<int>(Physics::kMostHits) + 500;
    // Made furthest first, so that the order of the world's tree is not the order along the ray.
    for (int i = kCount; i > 0; --i) {
        Spawn(base::Format(
            R"({{"position": [{0}, 0, 0], "components": [{{"type": "SphereCollider", "radius": 0.25}}]}})", i));
    }
    const std::vector<RayHit> hits = Physics::RaycastAll({{0, 0, 0}, {1, 0, 0}});
    ASSERT_EQ(hits.size(), Physics::kMostHits);
    EXPECT_FLOAT_EQ(hits.front().distance, 0.75f);
    EXPECT_FLOAT_EQ(hits.back().distance, static_cast<float>(Physics::kMostHits) - 0.25f);
    EXPECT_FLOAT_EQ(Physics::Raycast({{0, 0, 0}, {1, 0, 0}})->distance, 0.75f);
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("a ray hit more than 4096 colliders")));
    // The tenth surface is at 9.75, within reach, and the eleventh at 10.75.
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {1, 0, 0}}, 10).size(), 10u);
}

// Scaled by 2, the edge runs from (-4, 2) to (4, 2) and down to (4, -2). The box covers x from 7
// to 9, and its z of 5 plays no part.
TEST_F(PhysicsTest, ALineIn2DStopsAtTheFirstOutlineOfItsLayers) {
    Spawn(
        R"({"layer": "UI", "scale": 2, "components": [{"type": "EdgeCollider2D", "points": [[-2, 1], [2, 1], [2, -1]]}]})");
    Spawn(R"({"position": [8, 0, 5], "components": [{"type": "BoxCollider2D", "size": [2, 2]}]})");
    const LayerMask interface = LayerMask::Of(Layers::kUI);
    EXPECT_EQ(Physics2D::Linecast({20, 0}, {}).point, Vector2(9, 0));
    EXPECT_EQ(Physics2D::Linecast({20, 5}, {}, interface).point, Vector2(4, 1));
    // Unlike a ray in 3D, a line that starts inside a box hits it, right at its start.
    EXPECT_EQ(Physics2D::Linecast({8, 0.5f}, {}).point, Vector2(8, 0.5f));
    // The outline isn't closed: this line crosses only the gap between its last point and its
    // first, where there is no edge. A miss leaves the point at zero.
    const RayHit2D miss = Physics2D::Linecast({1, 1}, {-1, 0});
    EXPECT_FALSE(miss);
    EXPECT_EQ(miss.point, Vector2::Zero());
}

}  // namespace
}  // namespace rivod::engine
