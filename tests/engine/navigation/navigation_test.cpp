/*
 * Walks agents over a small yard and checks sampling, paths, steering, avoidance, baking and
 * damaged mesh data. The fixture opens the yard's content and spawns it with a surface before each
 * test, so every test begins with the door open. Tests then place agents, give them destinations
 * and run frames until paths end, comparing positions with the yard's measurements. Several feed
 * in NaN, infinite or far-off points, which must be turned down without moving the agent.
 */
#include "engine/navigation/navigation.h"

#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_surface.h"
#include "support/content.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace rivod::engine {
namespace {

using test::Near;
using test::Spawn;

// A yard of 30 x 30. A wall along z = 0 runs from the west edge to x = 6, with a door at x = -5. A shed stands at
// (-10, 10), and a ramp leads from (10, -6) up to a height of 2 at (10, -13).
constexpr char kYard[] = R"({"children": [
    {"name": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [30, 1, 30]}]},
    {"name": "West", "position": [-10.75, 1, 0], "components": [{"type": "BoxCollider", "size": [8.5, 2, 1]}]},
    {"name": "East", "position": [1.25, 1, 0], "components": [{"type": "BoxCollider", "size": [9.5, 2, 1]}]},
    {"name": "Door", "active": false, "position": [-5, 1, 0], "components": [{"type": "NavObstacle", "size": [3, 2, 0.4]}]},
    {"name": "Shed", "position": [-10, 2, 10], "components": [{"type": "BoxCollider", "size": [5, 4, 5]}]},
    {"name": "Ramp", "position": [10, 0.9, -9.5], "rotation": [16, 0, 0], "components": [{"type": "BoxCollider", "size": [3, 0.2, 7.3]}]},
    {"name": "Zone", "position": [0, 1, -8], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}]}]})";

class NavigationTest : public test::EngineTest {
protected:
    // The agent is added at the origin and moved afterwards, so each test also relies on a write
    // to the transform being taken up. The high turning speed keeps turning from holding up the
    // walk.
    static Handle<NavAgent> AgentAt(Vector3 position) {
        const auto agent = SceneObject::Create()->AddComponent<NavAgent>();
        agent->GetTransform()->SetPosition(position);
        agent->speed = 8;
        agent->angularSpeed = 1000;
        return agent;
    }

    static Vector3 PlaceOf(Handle<NavAgent> agent) { return agent->GetTransform()->Position(); }

    /// Walks until the path ends, and gives the x at which the wall's line was crossed.
    float Cross(Handle<NavAgent> agent) {
        // NAN fails every comparison, so a test expecting a crossing also fails if the agent never
        // crossed.
        float crossing = NAN;
        for (int frame = 0; frame < 900 && agent->HasPath(); ++frame) {
            const Vector3 before = PlaceOf(agent);
            Frames();
            // No frame may carry the agent further than its speed allows, with 0.02 to spare, so a
            // jump along the path is caught.
            EXPECT_LE(Vector3::Distance(before, PlaceOf(agent)), agent->speed * kFrame + 0.02);
            if ((before.z < 0) != (PlaceOf(agent).z < 0)) crossing = before.x;
        }
        return crossing;
    }

    // The door is an obstacle on an inactive object: switching the object on shuts the door.
    void SetDoor(bool shut) { m_yard->GetTransform()->Find("Door")->Object()->SetActive(shut); }

    // Must stay declared before m_yard: members are initialised in order, and spawning the yard
    // needs the bundle that holds its template.
    std::map<std::string, std::shared_ptr<Bundle>> m_bundles = test::OpenContent(
        {{"bundles/yard/Yard.template", kYard}, {"bundles/yard/Yard.navmesh", R"({"geometry": "Yard"})"}});
    Handle<SceneObject> m_yard =
        Spawn(R"({"template": "yard:Yard", "components": [{"type": "NavSurface", "mesh": "yard:Yard"}]})");
};

TEST_F(NavigationTest, OnlyReachableGroundIsSampled) {
    // The point lies inside the trigger zone, which neither blocks the ground nor counts as
    // ground.
    EXPECT_THAT(Navigation::SamplePosition({0, 0.8f, -8}, 1), testing::Optional(Near({0, 0, -8}, 0.005f)));
    EXPECT_THAT(Navigation::SamplePosition({20, 0, 5}, 10), testing::Optional(Near({14.4f, 0, 5}, 0.3f)));
    // The mesh ends near x = 14.4, so the point is about 0.9 away sideways and 0.8 up. Each is
    // under 1, but together they make 1.2.
    EXPECT_FALSE(Navigation::SamplePosition({15.3f, 0.8f, 5}, 1)) << "inside the box around it, but not the radius";
    EXPECT_FALSE(Navigation::SamplePosition({-10, 0, 10}, 1)) << "inside the shed";
    EXPECT_FALSE(Navigation::SamplePosition({-10, 4, 10}, 1)) << "on its roof";
}

TEST_F(NavigationTest, PathsTakeTheDoorUntilItIsShut) {
    NavPath path = Navigation::CalculatePath({-5, 0, -5}, {-5, 0, 5});
    EXPECT_EQ(path.status, NavPath::Status::Complete);
    EXPECT_THAT(path.corners, testing::ElementsAre(Near({-5, 0, -5}, 0.01f), Near({-5, 0, 5}, 0.01f)));
    SetDoor(true);
    path = Navigation::CalculatePath({-5, 0, -5}, {-5, 0, 5});
    EXPECT_EQ(path.status, NavPath::Status::Complete);
    // The wall ends at x = 6, so the detour needs a corner beyond it.
    EXPECT_GT(std::ranges::max(path.corners, {}, &Vector3::x).x, 6);
    EXPECT_FALSE(Navigation::CalculatePath({}, {40, 0, 0}).IsValid());
}

TEST_F(NavigationTest, AnAgentTakesAnotherWayWhenTheDoorShutsAheadOfIt) {
    const auto agent = AgentAt({-5, 0, -8});
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    EXPECT_NEAR(agent->RemainingDistance(), 13, 0.01);
    RunFor(0.5);
    // Half a second at an acceleration of 8 gives 4, still below the top speed of 8.
    EXPECT_NEAR(agent->Velocity().z, 4, 0.05);
    SetDoor(true);
    EXPECT_GT(Cross(agent), 6);
    EXPECT_THAT(PlaceOf(agent), Near({-5, 0, 5}, 0.005f));
    EXPECT_EQ(agent->RemainingDistance(), 0);
    // It came round the east end and walked back west, so it must face that way.
    EXPECT_LT(agent->GetTransform()->Forward().x, -0.8f);

    SetDoor(false);
    agent->SetDestination({-5, 0, -8});
    EXPECT_NEAR(Cross(agent), -5, 0.01);
    agent->SetDestination({10, 1.7f, -12});
    Cross(agent);
    // The ramp's middle is at 0.9; 2.5 units further up a 16 degree slope add about 0.72, and half
    // its thickness 0.1, giving 1.72.
    EXPECT_THAT(PlaceOf(agent), Near({10, 1.72f, -12}, 0.2f));
}

TEST_F(NavigationTest, AnAgentHaltsStrictlyInsideItsStoppingDistanceAtAnyFrameRate) {
    // At 0.3 seconds a frame and speed 8 one step covers 2.4 units, so braking must be cut to fit
    // the remaining way and not merely begin in time.
    for (const auto& [acceleration, frame] : {std::pair{8.f, kFrame}, {1000.f, kFrame}, {1000.f, 0.3}}) {
        const auto agent = AgentAt({0, 0, -5});
        agent->acceleration = acceleration;
        agent->stoppingDistance = 3;
        agent->SetDestination({0, 0, 10});
        Frames(static_cast<int>(6 / frame), frame);
        EXPECT_THAT(agent->RemainingDistance(), testing::AllOf(testing::Lt(3), testing::Gt(2.9f)));
        EXPECT_THAT(agent->Destination(), Near({0, 0, 10}, 0.005f));
        // Once halted, the agent must leave its transform alone, or everything watching for
        // changes would wake each frame.
        agent->GetTransform()->SetHasChanged(false);
        Frames(5);
        EXPECT_FALSE(agent->GetTransform()->HasChanged());
        // Removed so that the next round's agent does not meet it on the same line.
        DestroyImmediate(agent->Object());
    }
}

TEST_F(NavigationTest, StopWarpMoveAndWritesToTheTransform) {
    const auto agent = AgentAt({0, 1, -5});
    agent->SetDestination({8, 0, -3});
    // Stop keeps the destination: after Resume the agent still walks to (8, 0, -3), even from the
    // other side of the wall.
    agent->Stop();
    RunFor(0.5);
    EXPECT_THAT(PlaceOf(agent), Near({0, 0, -5}, 0.005f));
    agent->Move({1, 0, 9});
    EXPECT_THAT(PlaceOf(agent), Near({1, 0, -1}, 0.25f)) << "the wall holds it";
    // Writing the transform may cross the wall, unlike Move, which is held by it.
    agent->GetTransform()->SetPosition({0, 0, 5});
    agent->Resume();
    Cross(agent);
    EXPECT_THAT(PlaceOf(agent), Near({8, 0, -3}, 0.005f));

    agent->SetDestination({0, 0, -5});
    EXPECT_TRUE(agent->Warp({3, 0, 3}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->Destination(), PlaceOf(agent));
    EXPECT_FALSE(agent->SetDestination({90, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({NAN, 0, 0}));
    EXPECT_FALSE(agent->Warp({NAN, 0, 0}));
    agent->Move({kInfinity, 0, 0});
    agent->SetDestination({0, 0, -5});
    agent->speed = agent->radius = NAN;
    RunFor(0.2);
    EXPECT_THAT(PlaceOf(agent), Near({3, 0, 3}, 0.005f));
    // As many errors as there were calls with a NaN or infinite vector: SetDestination, Warp and
    // Move. The finite but unreachable target is refused by its return value.
    EXPECT_EQ(m_log.Errors().size(), 3u);
    EXPECT_FALSE(agent->Warp({90, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({}));
}

TEST_F(NavigationTest, AgentsPassEachOtherWhileTheCrowdGrows) {
    const auto east = AgentAt({-4, 0, 8}), west = AgentAt({8, 0, 8.05f});
    east->speed = west->speed = 3;
    east->SetDestination({8, 0, 8});
    west->SetDestination({-4, 0, 8});
    float closest = kInfinity;
    for (int frame = 0; frame < 480; ++frame) {
        // Seventy agents join one per frame while the two approach, so the crowd has to grow
        // without losing those already in it. They avoid nobody and stand far off.
        if (frame < 70) AgentAt({-12, 0, -12})->avoidance = Avoidance::None;
        Frames();
        closest = std::min(closest, Vector3::Distance(PlaceOf(east), PlaceOf(west)));
    }
    EXPECT_GT(closest, 0.9f);
    EXPECT_THAT(PlaceOf(east), Near({8, 0, 8}, 0.005f));
}

TEST_F(NavigationTest, AgentsBornOnOneSpotAllGetAway) {
    std::vector<Handle<NavAgent>> agents;
    for (int i = 0; i < 40; ++i) {
        const auto agent = agents.emplace_back(AgentAt({0, 0, 8}));
        agent->radius = 0.01f;
        agent->avoidance = Avoidance::Low;
        agent->acceleration = 1000;
        // The targets lie 9 degrees apart on a ring of radius 5, so 40 agents fill the full
        // circle. At the start the distance between them is zero, which gives avoidance no
        // direction to push in.
        agent->SetDestination(Vector3{0, 0, 8} + Quaternion::Euler(0, 9.f * i, 0) * Vector3{0, 0, 5});
    }
    RunFor(3);
    EXPECT_EQ(std::ranges::count_if(agents, [](Handle<NavAgent> agent) { return agent->HasPath(); }), 0);
}

TEST_F(NavigationTest, ScenesInOnePlaceKeepToTheirOwnMeshes) {
    const Scene town = Scenes::Active(), cave = Scenes::CreateEmpty("Cave");
    const auto resident = AgentAt({0, 0, -5});
    Scenes::SetActive(cave);
    const auto floor =
        Spawn(R"({"position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [20, 0, 20]}]})");
    // The cave's floor lies one unit above the town's at the same x and z, so height alone tells
    // which mesh an agent was put on.
    floor->AddComponent<NavSurface>()->SetSharedMesh(std::make_shared<NavMesh>(NavPolygons::Bake(*floor, {})));
    const auto visitor = AgentAt({0, 0, -5});
    Frames(5);
    EXPECT_THAT(PlaceOf(resident), Near({0, 0, -5}, 0.005f));
    EXPECT_THAT(PlaceOf(visitor), Near({0, 1, -5}, 0.005f));
    // Both floors are within the radius of 2; the active scene decides which is found.
    EXPECT_NEAR(Navigation::SamplePosition({0, 0, -5}, 2)->y, 1, 0.005);

    m_yard->SetActive(false);
    EXPECT_FALSE(resident->IsOnMesh());
    m_yard->SetActive(true);
    Scenes::SetActive(town);
    Scenes::Unload(cave);
    EXPECT_TRUE(resident->SetDestination({0, 0, 5}));
    // The way leads through the door, between x = -6.5 and -3.5, or round the end beyond 6, so
    // either passes 3.
    EXPECT_GT(std::abs(Cross(resident)), 3);
}

TEST_F(NavigationTest, BakingKeepsTheChosenGroundAndNamesItsFaults) {
    const auto surface = m_yard->GetComponent<NavSurface>();
    // Naming the roof as a starting point keeps it in the mesh, though nothing links it to the
    // ground. A path towards it therefore ends below, at height 0, as partial.
    surface->SetSharedMesh(
        std::make_shared<NavMesh>(NavPolygons::Bake(*m_yard, {.reachableFrom = {{-10, 4, 10}, {0, 0, 5}}})));
    const NavPath path = Navigation::CalculatePath({0, 0, 5}, {-10, 4, 10});
    EXPECT_EQ(path.status, NavPath::Status::Partial);
    EXPECT_NEAR(path.corners.back().y, 0, 0.01);

    EXPECT_THROW(NavPolygons::Bake(*m_yard, {.reachableFrom = {{99, 0, 0}}}), base::Error);
    EXPECT_THROW(NavPolygons::Bake(*m_yard, {.cellSize = 0}), base::Error);
    // Too narrow to stand on, without any extent, and too large: each must throw instead of giving
    // an empty or enormous mesh.
    for (const char* size : {"[0.5, 1, 0.5]", "[0, 0, 0]", "[9000, 1, 9000]"}) {
        const auto box = Spawn(base::Format(R"({{"components": [{{"type": "BoxCollider", "size": {0}}}]}})", size));
        EXPECT_THROW(NavPolygons::Bake(*box, {}), base::Error) << size;
    }
}

TEST_F(NavigationTest, ADamagedMeshIsRefusedOrHarmless) {
    const auto surface = m_yard->GetComponent<NavSurface>();
    const std::string sound = surface->SharedMesh()->Polygons().ToBytes();
    const auto agent = AgentAt({});
    Random random(1);
    int refused = 0;
    for (int round = 0; round < 1000; ++round) {
        // Each round damages a fresh copy, so faults do not pile up. The fixed seed makes a
        // failing round repeatable.
        std::string bytes = sound;
        for (int i = 0; i < 2; ++i)
            bytes[random.Range(0, static_cast<int>(bytes.size()))] = static_cast<char>(random.Range(0, 256));
        if (round % 20 == 0) bytes.resize(random.Range(0, static_cast<int>(bytes.size())));
        try {
            // If building the mesh throws, SetSharedMesh is not reached and the agent goes on over
            // the mesh of an earlier round.
            surface->SetSharedMesh(std::make_shared<NavMesh>(NavPolygons::FromBytes(bytes)));
        } catch (const base::Error&) {
            ++refused;
        }
        agent->Warp(random.InsideUnitSphere().WithY(0) * 16);
        agent->SetDestination(random.InsideUnitSphere().WithY(0) * 16);
        Frames(4, 0.3);
    }
    // Both outcomes must be common: enough rounds refused to test the checks, and enough accepted
    // to walk on meshes that are damaged but pass.
    EXPECT_THAT(refused, testing::AllOf(testing::Gt(100), testing::Lt(900)));
}

}  // namespace
}  // namespace rivod::engine
