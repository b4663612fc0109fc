/*
 * Drives dolls and their walkers through a test scene in which FinishLoads completes pending loads
 * and Frames or RunFor moves time on, so a test can act in the gap between a request and its
 * model. The doll tests go through a scene host or through DollControl itself, then look at what
 * is left: a handle that has turned false, a pool that is gone, a count of models in the scene.
 * The walking tests bake a mesh from a yard, place walkers on it and compare the callbacks they
 * make, in order, with an expected list. Load callbacks and walk callbacks write into fixture
 * fields, so those counts and lists run on through a whole test.
 */
#include "characters/doll/player_move_controller.h"
#include "characters_fixture.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/collider.h"
#include "ui/joystick/virtual_axis.h"

namespace rivod::test {
namespace {

const DollOptions kHero{.modelName = "Hero", .nodeName = "a", .type = DollTypeEnum::Player};

struct Host : SceneCharCtrl {
    using SceneCharCtrl::AddModelDoll;
    using SceneCharCtrl::AddModelDollAsync;
    using SceneCharCtrl::FindDoll;
    using SceneCharCtrl::RemoveModelDoll;
};

class DollTest : public CharactersTest {
protected:
    // The callback captures the fixture and ignores the doll it is given. The count is never
    // reset, so later expectations in a test include earlier loads.
    DollControl::LoadedAction Counting() {
        return [this](Handle<DollControl>) { ++m_loaded; };
    }

    int m_loaded = 0;
    Handle<Host> m_host = Make<Host>();
};

TEST_F(DollTest, LoadsLaterOrAtOnceAndGluesItsModel) {
    const auto first = m_host->AddModelDollAsync(kHero, Counting());
    // A second request for the same node name while the first is loading gets the same doll. Both
    // requests pass a counting callback, yet the count after loading is 1.
    EXPECT_EQ(m_host->AddModelDollAsync(kHero, Counting()), first);
    EXPECT_TRUE(first->IsLoading());
    FinishLoads();
    EXPECT_EQ(m_loaded, 1);

    DollOptions second = kHero;
    second.nodeName = "b";
    // The scale is a percentage: 200 doubles the model. Forward {0, 0, 1} turned by 90 degrees is
    // {1, 0, 0}, and doubled it becomes the {2, 0, 0} expected below.
    second.modelScale = 200;
    second.addNavAgent = second.addCollider = true;
    // The pool for "Hero" exists by now, so the callback runs before this call returns, which is
    // why the count reaches 2 without another FinishLoads. Inside the callback `doll` is not yet
    // initialised; the doll must be taken from the argument or looked up by name.
    const auto doll = m_host->AddModelDollAsync(second, [&](Handle<DollControl> loaded) {
        EXPECT_EQ(m_host->FindDoll("b"), loaded);
        EXPECT_TRUE(loaded->NavAgent() && loaded->GetComponent<engine::CapsuleCollider>());
        ++m_loaded;
    });
    EXPECT_EQ(m_loaded, 2);
    EXPECT_FALSE(doll->IsLoading());
    EXPECT_EQ(doll->Name(), "b_doll");

    doll->SetBornPos({1, 2, 3}, 90);
    Frames();
    const auto model = doll->ModelObj()->GetTransform();
    EXPECT_THAT(model->Position(), Near({1, 2, 3}));
    EXPECT_THAT(model->TransformVector({0, 0, 1}), Near({2, 0, 0}));

    // Custom control lets the model be placed by hand: a frame passes without the doll pulling it
    // back to {1, 2, 3}. Once control is handed back, the doll stands where the model was put.
    doll->SetCustomCtrlModel(true, true);
    model->SetPosition({5, 0, 0});
    Frames();
    doll->SetCustomCtrlModel(false, true);
    EXPECT_THAT(doll->GetTransform()->Position(), Near({5, 0, 0}));

    m_host->ReleaseAll();
    Frames();
    // Handles test false once their object is destroyed. The pool goes too, since neither doll
    // holds a model from it any longer.
    EXPECT_FALSE(first || doll || HasPool("Hero"));
}

TEST_F(DollTest, IsBuiltAtOnceFromAPreloadedPool) {
    // AddModelDoll has no callback and its model is read on the next line, so the pool has to be
    // filled beforehand.
    HostFramework::ResourceManager::LoadPrefabAsyncAndCreatePool("Hero");
    FinishLoads();
    DollOptions options = kHero;
    // No local position is given, so the model lands exactly on its root.
    options.root = Spawn(R"({"position": [3, 0, 0]})")->GetTransform();
    options.addCollider = true;
    const auto doll = m_host->AddModelDoll(options);
    EXPECT_THAT(doll->ModelObj()->GetTransform()->Position(), Near({3, 0, 0}));
    EXPECT_FALSE(doll->GetComponent<engine::Collider>()) << "a collider comes only with an agent";
    m_host->RemoveModelDoll("a", true, true);
    EXPECT_FALSE(HasPool("Hero"));
}

TEST_F(DollTest, OneThatGoesWhileLoadingLeavesNothing) {
    using Ending = std::function<void(Handle<DollControl>)>;
    // Each ending has its own model name, so a pool left by one round cannot be mistaken for that
    // of another. The map runs in key order, Cat first, not in the order written here.
    const std::map<std::string, Ending> endings{{"Hero", [](auto doll) { doll->Release(); }},
                                                {"Fox", [](auto doll) { doll->Die(false); }},
                                                {"Cat", [](auto doll) { engine::DestroyImmediate(doll->Object()); }},
                                                {"Owl", [&](auto) { m_host->ReleaseAll(); }}};
    for (const auto& [model, end] : endings) {
        const auto doll =
            m_host->AddModelDollAsync({.modelName = model, .nodeName = "a", .type = DollTypeEnum::Pet}, Counting());
        ASSERT_TRUE(doll->IsLoading());
        end(doll);
        // The node name "a" is used again in the next round, so the host must not keep an entry
        // for it. The ending may already have removed the doll, and the call has to cope with
        // that.
        m_host->RemoveModelDoll("a", true, true);
        // The load completes only now, after its doll has ended, and must neither report nor leave
        // a model or a pool behind.
        FinishLoads();
        Frames();
        EXPECT_FALSE(doll);
        EXPECT_EQ(ModelsInScene(), 0);
        EXPECT_FALSE(HasPool(model));
    }
    EXPECT_EQ(m_loaded, 0);
    EXPECT_FALSE(m_log.Contains("[ReleaseResource]"));
}

TEST_F(DollTest, RemovalWaitsForTheModelOrLeavesTheDollToTheCaller) {
    const auto waiting = m_host->AddModelDollAsync(kHero, Counting());
    // With false as its second argument the removal waits: the doll is still loading, so the host
    // goes on finding it.
    m_host->RemoveModelDoll("a", false, true);
    EXPECT_TRUE(m_host->FindDoll("a"));
    // The doll's full name works as well as its node name. With false as the third argument the
    // host lets go of the doll, but the removal already waiting still ends it after the load.
    m_host->RemoveModelDoll("a_doll", false, false);
    EXPECT_FALSE(m_host->FindDoll("a"));
    FinishLoads();
    Frames(2);
    EXPECT_FALSE(waiting);

    const auto kept = m_host->AddModelDollAsync(kHero);
    FinishLoads();
    m_host->RemoveModelDoll("a", true, false);
    // The host no longer holds this doll, so releasing everything passes it by and its model stays
    // active in the caller's hands.
    m_host->ReleaseAll();
    Frames();
    EXPECT_TRUE(kept->ModelObj()->ActiveSelf());
}

TEST_F(DollTest, TheLastRequestDecidesTheModel) {
    // This request is replaced before its load ends, so its callback fails the test if it ever
    // runs.
    const auto doll = DollControl::CreateDollAsync(kHero, [](auto) { ADD_FAILURE() << "superseded"; });
    // These settings arrive before there is a model. They must be remembered and applied to
    // whichever model finally loads, here "Fox" instead of "Hero".
    doll->SetModelActive(false);
    doll->SetLayerID("UI2");
    doll->SetCustomCtrlModel(false, true);
    doll->TryReCreateDoll("Fox", 100, Counting());
    FinishLoads();
    EXPECT_EQ(m_loaded, 1);
    EXPECT_THAT(doll->ModelObj()->Name(), testing::StartsWith("Fox"));
    EXPECT_EQ(doll->ModelObj()->Layer(), 8);
    EXPECT_EQ(ModelsInScene(), 0) << "the one model is hidden";
    EXPECT_FALSE(HasPool("Hero"));
}

TEST_F(DollTest, AModelGoesBackToItsPoolAsOthersExpectIt) {
    // With a second doll on the same pool, releasing the other one returns its model instead of
    // destroying it, and so `model` can still be inspected afterwards.
    LoadedDoll(kHero);  // keeps the pool
    DollOptions shown = kHero;
    shown.isUIShow = true;
    const auto doll = LoadedDoll(shown);
    const auto model = doll->ModelObj()->GetTransform();
    EXPECT_EQ(model->Find("Body")->Object()->Layer(), engine::Layers::kUI);
    // Three things are changed on the borrowed model: two children are hidden, the view becomes
    // orthographic and, through isUIShow, the layer is UI. The next user of the pool would inherit
    // whatever Release failed to undo.
    for (const char* child : {"Shadow", "Collider"}) model->Find(child)->Object()->SetActive(false);
    doll->ActorCtrl()->OrthoGraphicMode("Default", 3);
    doll->Release();

    EXPECT_EQ(model->Find("Body")->Object()->Layer(), engine::Layers::FromName("Character"));
    for (const char* child : {"Shadow", "Collider"}) EXPECT_TRUE(model->Find(child)->Object()->ActiveSelf());
    EXPECT_FALSE(model->GetComponent<HostActorCtrl>()->IsOrthographic());
}

TEST_F(DollTest, TheActorOutlivesADeadDoll) {
    for (const bool treasure : {true, false}) {
        const auto doll = LoadedDoll(kHero);
        doll->Die(treasure);
        // One second after death the doll is gone while its model still counts in the scene; by
        // 1.6 seconds the model has gone as well.
        RunFor(1);
        EXPECT_FALSE(doll);
        EXPECT_EQ(ModelsInScene(), 1);
        RunFor(0.6);
        EXPECT_EQ(ModelsInScene(), 0);
    }
    // One effect per death, in loop order: the box for true, the other for false.
    EXPECT_THAT(m_stage.effects, ElementsAre("BCommon_Box_Gold", "BCommon_Die_01"));
}

TEST_F(DollTest, DollsWithoutAModelNeverReportAndCanBeReleased) {
    // A doll gets no model when its type is unset, its model name is empty or its model cannot be
    // found. If the callback runs at all, the doll it hands over must have no model.
    for (const DollOptions& options : {DollOptions{.modelName = "Hero"}, DollOptions{.type = DollTypeEnum::Pet},
                                       DollOptions{.modelName = "Nobody", .type = DollTypeEnum::Pet}}) {
        const auto doll = DollControl::CreateDollAsync(options, [](auto loaded) { EXPECT_FALSE(loaded->ModelObj()); });
        RunFor(0.2);
        doll->Release();
        Frames();
        EXPECT_FALSE(doll);
    }
}

TEST_F(DollTest, HostTimersRepeatUntilReleased) {
    int once = 0, repeated = 0;
    m_host->SetDelayTimeCallback(1, [&] { ++once; });
    m_host->SetCDTimeCallback(2, [&] { ++repeated; });
    m_host->SetCDTimeCallbackWithDelay(3, 2, [&] { repeated += 10; });
    RunFor(4.5);
    m_host->ReleaseAll();
    RunFor(4);
    EXPECT_EQ(once, 1);
    // By 4.5 seconds the two-second timer has run three times, at 0, 2 and 4, as its first run
    // does not wait, and the delayed one once: 3 + 10 = 13. The four seconds after the release add
    // nothing.
    EXPECT_EQ(repeated, 13);
}

/// A floor of 40 x 40 with a wall across its middle, from x = -4 to 4.
class WalkTest : public CharactersTest {
protected:
    // The mesh is baked from the same two colliders that form the floor and the wall. The player
    // starts at z = -6, so a target at z = 6 lies straight behind the wall.
    WalkTest() {
        const auto yard = Spawn(R"({"components": [{"type": "BoxCollider", "size": [40, 0, 40]},
                                                   {"type": "BoxCollider", "add": true, "size": [8, 6, 1]}]})");
        yard->AddComponent<engine::NavSurface>()->SetSharedMesh(
            std::make_shared<engine::NavMesh>(engine::NavPolygons::Bake(*yard, {})));
        m_player = Walker({0, 0, -6}, true);
        m_player->StartMoveFunc = [this](auto...) { m_heard.push_back("start"); };
        m_player->StopMoveFunc = [this](auto...) { m_heard.push_back("stop"); };
    }

    Handle<PlayerMoveController> Walker(Vector3 position, bool own) {
        const auto doll = LoadedDoll(
            {.modelName = "Hero", .localPosition = position, .type = DollTypeEnum::Player, .addNavAgent = true});
        const auto walker = doll->Object()->AddComponent<PlayerMoveController>();
        // Ownership is set before Init and the stop distance after it. A player halts within 0.2
        // of its goal and a pet within 2, which the tolerances in the tests build on.
        walker->SetIsOwePlayer(own);
        walker->Init();
        walker->SetStopDistance(own ? 0.2f : 2);
        return walker;
    }

    // The third argument is an output: it tells whether the target was already in range.
    bool Goto(Vector3 target) { return m_player->GotoTarget(target, true, m_inRange); }
    static Vector3 PlaceOf(Handle<PlayerMoveController> walker) { return walker->GetTransform()->Position(); }
    bool IsRunning() { return m_player->PlayerDoll()->ActorCtrl()->IsPlayingAnim(AnimType::WALK); }

    Handle<PlayerMoveController> m_player;
    std::vector<std::string> m_heard;
    bool m_inRange = false;
};

TEST_F(WalkTest, WalksRoundTheWallWithSoundAndAPet) {
    const auto pet = Walker({0, 0, -8}, false);
    pet->PetTarget = m_player->GetTransform();
    ASSERT_TRUE(Goto({0, 0, 6}));
    Frames();
    // The walk sound is loaded on demand, so it can play only after this.
    FinishLoads();
    EXPECT_TRUE(IsRunning());
    EXPECT_EQ(m_stage.timeLinesPlaying, 1);
    EXPECT_FALSE(AudioManager::CameraModuleMode());

    float widest = 0;
    EXPECT_TRUE(RunUntil([&] {
        widest = std::max(widest, std::abs(PlaceOf(m_player).x));
        return m_heard.size() == 2;
    }));
    RunFor(2);
    // The wall ends at x = 4 on either side, so going wider than that proves a detour instead of a
    // walk through it.
    EXPECT_GT(widest, 4);
    EXPECT_THAT(m_heard, ElementsAre("start", "stop"));
    EXPECT_THAT(PlaceOf(m_player), Near({0, 0, 6}, 0.25f));
    // The pet stops 2 short of a player who may himself be 0.25 short, hence 2.3.
    EXPECT_THAT(PlaceOf(pet), Near({0, 0, 6}, 2.3f));
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(m_stage.timeLinesPlaying, 0);
}

TEST_F(WalkTest, NearAndUnreachableTargetsStartNoWalk) {
    m_player->SetStopDistance(3);
    // The target is 3.4 away on the ground and 20 up, with a stop distance of 3. It still counts
    // as in range, so height is ignored and there is some slack.
    EXPECT_FALSE(m_player->GotoTarget({3.4f, 20, -6}, false, m_inRange));
    EXPECT_TRUE(m_inRange);
    // The floor ends at x = 20, so 32 is 12 beyond it and refused, while 28 is 8 beyond and
    // accepted.
    EXPECT_FALSE(Goto({32, 0, 0}));
    EXPECT_FALSE(m_inRange);
    Frames(3);
    EXPECT_THAT(m_heard, ElementsAre("stop"));
    EXPECT_TRUE(Goto({28, 0, 0})) << "within 10 of the mesh";
}

TEST_F(WalkTest, TheJoystickSteersUnlessAWalkRuns) {
    VirtualAxis horizontal("Horizontal");
    m_player->IsJoyStickMode = true;
    m_player->SetPlayerMoveInfo(true, 0);
    const auto pet = Walker({-1, 0, -6}, false);
    pet->PetTarget = m_player->GetTransform();
    pet->IsJoyStickMode = true;

    // Too slight a push to count. Full deflection covers 7 units in two seconds; a proportional
    // response to 0.09 would add about 0.16 in half a second, more than the tolerance of 0.1
    // allows.
    horizontal.SetValue(0.09f);
    RunFor(0.5);
    horizontal.SetValue(1);
    RunFor(2);
    EXPECT_TRUE(IsRunning());
    horizontal.SetValue(0);
    RunFor(1);
    EXPECT_THAT(PlaceOf(m_player), Near({7, 0, -6}, 0.1f));
    EXPECT_THAT(m_player->GetTransform()->Forward(), Near({1, 0, 0}));
    EXPECT_THAT(PlaceOf(pet), Near({5, 0, -6}, 0.2f));
    EXPECT_FALSE(IsRunning() || pet->IsWalkingAniPlay());
    EXPECT_EQ(ScriptEvents(), "OnJoystickModeBegin");

    ASSERT_TRUE(Goto({7, 0, -16}));
    Frames();
    // A full push for one second would carry the player 3.5 sideways, but x stays at 7 while the
    // walk to the target runs.
    horizontal.SetValue(1);
    RunFor(1);
    EXPECT_NEAR(PlaceOf(m_player).x, 7, 0.1);
}

TEST_F(WalkTest, AreasReportEnteringLeavingAndEachChangeOfSide) {
    Spawn(R"({"name": "EventRootNode", "children": [{"name": "Shrine", "position": [10, 0, 0],
        "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 3}]}]})");
    // The pet stands inside the sphere from the start, yet the first thing heard is the player's
    // own entry.
    m_player->PetMoveCtrl = Walker({10, 0, 1}, false);
    m_player->EnterAreaFunc = [&](auto area) { m_heard.push_back("enter " + area->Name()); };
    m_player->ExitAreaFunc = [&](auto area) { m_heard.push_back("exit " + area->Name()); };
    m_player->StayAreaFunc = [&](auto, bool inFront) { m_heard.push_back(inFront ? "front" : "aside"); };
    // The angle is measured at the area, from its forward direction, and the distance from its
    // centre.
    const auto standAt = [&](float angle, float distance) {
        const Vector3 offset = engine::Quaternion::Euler(0, angle, 0) * Vector3::Forward() * distance;
        m_player->PlayerDoll()->SetBornPos(Vector3{10, 0, 0} + offset, 0);
        RunFor(0.2);
    };
    standAt(0, 1);
    standAt(59, 2);
    standAt(61, 2);
    standAt(61, 8);
    standAt(90, 2);
    // The side changes between 59 and 61 degrees, and staying on one side repeats nothing.
    // Entering again reports the side afresh, even though it was "aside" before the exit too.
    EXPECT_THAT(m_heard, ElementsAre("enter Shrine", "front", "aside", "exit Shrine", "enter Shrine", "aside"));
}

TEST_F(WalkTest, TheWalkSoundIsGivenBackWhenItsWalkerHasGone) {
    ASSERT_TRUE(Goto({0, 0, 6}));
    // The animation is started twice more while the sound is still loading. However often it was
    // asked for, the sound and its pool must be given up once the walker is destroyed.
    m_player->StartWalkAni();
    m_player->StartWalkAni();
    engine::DestroyImmediate(m_player->Object());
    FinishLoads();
    EXPECT_EQ(m_stage.timeLinesPlaying, 0);
    EXPECT_FALSE(HasPool(WalkSound::kTimeLineName));
}

}  // namespace
}  // namespace rivod::test
