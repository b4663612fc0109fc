// Rounds through a town, a guild hall, a home, an island and an adventure level, which are peopled and emptied each
// time, and two plain scenes.

#include "scenes/adventure/adventure_level_ctrl.h"
#include "scenes/guild/guild_scene_control.h"
#include "scenes/home/home_scene_control.h"
#include "scenes/maps/isle_scene_control.h"
#include "scenes/town/town_scene_control.h"
#include "support/figures.h"
#include "support/scene_content.h"
#include "ui/panels/fade_panel.h"

namespace {

using namespace rivod;
using Scheduler = SceneSchedulerNative;

constexpr int kScenes = 7;
// Aliases 6 and 7 have no name here, since they are the plain scenes.
constexpr int kTown = 1, kGuild = 2, kHome = 3, kIsle = 4, kLevel = 5;
constexpr int kObjectsPerScene = 300;
constexpr int kVisitors = 10;

std::string SceneName(int alias) {
    return "scene" + std::to_string(alias);
}

// Builds each scene as JSON text: a camera, 300 cubes and, for the five special aliases, one more
// object with that scene's controller. Bundle and scene file share a name, as in
// bundles/scene3/scene3.scene.
engine::FileMap Sources() {
    engine::FileMap sources;
    for (int alias = 1; alias <= kScenes; ++alias) {
        // The first child has no leading comma. Those appended later bring their own, so the
        // camera must stay first.
        std::string children = R"({"tag": "MainCamera", "components": [{"type": "Camera"}]})";
        for (int i = 0; i < kObjectsPerScene; ++i)
            children += R"(, {"components": [{"type": "MeshRenderer", "mesh": "Cube"}]})";
        if (alias == kTown)
            children += R"(, {"components": [{"type": "HeadLookCamera"}, {"type": "GameTownSceneControl"}]})";
        if (alias == kGuild)
            children += R"(, {"components": [{"type": "GameGuildSceneControl", "otherHeroRoot": "."}]})";
        if (alias == kHome) children += R"(, {"components": [{"type": "GameHomeSceneControl", "ownHeroRoot": "."}]})";
        if (alias == kIsle) {
            children +=
                R"(, {"components": [{"type": "HeadLookCameraConfigObj", "m_Config": {}}, {"type": "HeadLookCamera"},
                              {"type": "IsleOfConquestSceneControl", "dollRoot": "."}]})";
        }
        if (alias == kLevel) {
            children +=
                R"(, {"name": "Level", "components": [{"type": "AdventureLevelCtrl", "playerRoot": ".", "eventRoot": "."}]})";
        }
        sources["bundles/" + SceneName(alias) + "/" + SceneName(alias) + ".scene"] =
            R"({"objects": [{"name": ")" + SceneName(alias) + R"(", "children": [)" + children + "]}]}";
    }
    return sources;
}

// Pending loads are finished before the step, so how many frames a visit takes does not hang on
// the disk.
void Frame() {
    test::FinishLoads();
    engine::Runtime::Current().Step(1.0 / 60);
}

// Returns once the scheduler is idle and the fade panel is gone, plus one frame, so that a visit
// finds its scene in place.
void Goto(int alias) {
    Scheduler::Goto(alias, nullptr, nullptr, nullptr, 0);
    while (Scheduler::IsBusy() || UI_FadeInOut_Manager::IsExist()) Frame();
    Frame();
}

void Settle() {
    for (int i = 0; i < 5; ++i) Frame();
}

// Needs the town to be the current scene. The own player has id 1, so the ten visitors take 2 to
// 11.
void VisitTown() {
    const auto town = GameTownSceneControl::GetInst();
    town->CreateOwnPlayer("Hero", 100, 1, "Player", {}, false, true, 200);
    town->CreatePet("Hero", 100, 1, {}, true);
    for (int id = 2; id < 2 + kVisitors; ++id) town->CreateOtherPlayer("Hero", 100, id, "Robot", {}, false, true, 200);
    town->EnterTownWithNoAni();
    Settle();
    // Empties the town again. People left behind here would add to the live count round after
    // round.
    town->Release();
}

void VisitGuild() {
    const auto guild = GameGuildSceneControl::GetInst();
    // Member 1 gets the opposite flags to the others, so both cases are run.
    for (int id = 1; id <= kVisitors; ++id)
        guild->CreateOtherPlayer("Hero", 100, id, "Member", {}, id > 1, 200, id == 1);
    Settle();
    guild->Release();
}

void VisitHome() {
    const auto home = GameHomeSceneControl::GetInst();
    home->CreateHomePlayer("Hero", 100, 1, "Player", {});
    Settle();
    home->ReleaseObj();
}

void VisitIsle() {
    const auto isle = IsleOfConquestSceneControl::Instance();
    for (int id = 1; id <= kVisitors; ++id) {
        isle->CreatePlayer(std::to_string(id), "Hero", 1, nullptr);
        // Gives everyone somewhere to go, so that the frames that follow have movement in them.
        isle->MovePlayer(std::to_string(id), {1, 0, 1, 2, 0, 0}, nullptr);
    }
    Settle();
    isle->Clear();
}

void VisitLevel() {
    // Finds the object by the name that Sources gave it, so the two must agree.
    const auto level = engine::SceneObject::Find("Level")->GetComponent<AdventureLevelCtrl>();
    const auto anchor = level->GetTransform();
    level->CreateOwnPlayer("Hero", 100, 1, "Player", {}, 0, false, true);
    level->CreatePet("Hero", 100, 1, {}, true);
    for (int node = 1; node <= kVisitors; ++node) level->LoadNode("Hero", 100, anchor, node, false, false, nullptr);
    Settle();
    // One node is removed by dying and the other nine are left to ResetAll, which exercises both
    // ways out.
    level->NodeDie(1, true, nullptr);
    level->ResetAll();
}

void Round() {
    for (int alias = 1; alias <= kScenes; ++alias) {
        // The scene must be entered first, because the visits ask for its controller.
        Goto(alias);
        if (alias == kTown) VisitTown();
        if (alias == kGuild) VisitGuild();
        if (alias == kHome) VisitHome();
        if (alias == kIsle) VisitIsle();
        if (alias == kLevel) VisitLevel();
    }
}

}  // namespace

int main() {
    base::SetLogToConsole(false);
    const test::TempFolder data;
    const engine::Runtime runtime;
    // Set before the scheduler starts, so that the run's files go to the temporary folder.
    engine::CurrentSettings().dataFolder = data.Path();
    engine::CurrentSettings().keyring = false;
    test::StartSceneScheduler(Sources());
    for (int alias = 1; alias <= kScenes; ++alias) test::RegisterScene(alias, SceneName(alias));
    // Visits every scene once, so that the return below can be held to making nothing new.
    Round();

    // Ids are never reused, so the next one tells how many objects, components and assets have been made.
    const auto bundles = engine::Bundle::AllOpen();
    // The temporary asset takes an id just to show where the count stands.
    const int idBefore = engine::Asset().InstanceId();
    Goto(2);
    // The second temporary takes an id as well, hence the 1. If the first got 500 and nothing was
    // made, this one gets 501 and the result is 0; with three objects made it gets 504 and the
    // result is 3.
    const int made = engine::Asset().InstanceId() - idBefore - 1;
    // Compares with the bundles open before the move, so one that was closed meanwhile is not
    // counted.
    const auto isNew = [&](const auto& bundle) { return std::ranges::find(bundles, bundle) == bundles.end(); };
    bench::ReportLimit("going back: bundles opened", std::ranges::count_if(engine::Bundle::AllOpen(), isNew), 0);
    bench::ReportLimit("going back: objects made", made, 0);

    Scheduler::SetNeedLoading(true, true);
    // Three frames at 60 a second, which runs the fade without making the rounds long.
    Scheduler::SetFadeDuration(0.05f);
    // The second round, now with loading and fading on, comes before the counts are taken, so what
    // those two keep is not mistaken for growth.
    Round();
    const int objects = engine::Entity::LiveCount();
    const auto open = std::ssize(engine::Bundle::AllOpen());
    // Runs 98 times, from 2 to 99, which makes 100 with the two rounds before.
    for (int round = 2; round < 100; ++round) Round();
    // Counted in the same place of a round both times, after the last plain scene, so the two
    // numbers can be compared directly.
    bench::ReportLimit("100 rounds: live objects more than after 2", engine::Entity::LiveCount() - objects, 0);
    bench::ReportLimit("100 rounds: bundles more than after 2", std::ssize(engine::Bundle::AllOpen()) - open, 0);
}
