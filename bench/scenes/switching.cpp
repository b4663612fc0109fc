// Rounds through a town, which is peopled and emptied each time, and six plain scenes.

#include "scenes/town/town_scene_control.h"
#include "support/figures.h"
#include "support/scene_content.h"
#include "ui/panels/fade_panel.h"

namespace {

using namespace rivod;
using Scheduler = SceneSchedulerNative;

constexpr int kScenes = 7;
constexpr int kTown = 1;
constexpr int kObjectsPerScene = 300;
constexpr int kVisitors = 10;

std::string SceneName(int alias) {
    return "scene" + std::to_string(alias);
}

engine::FileMap Sources() {
    engine::FileMap sources;
    for (int alias = 1; alias <= kScenes; ++alias) {
        std::string children = R"({"tag": "MainCamera", "components": [{"type": "Camera"}]})";
        for (int i = 0; i < kObjectsPerScene; ++i) children += R"(, {"components": [{"type": "MeshRenderer", "mesh": "Cube"}]})";
        if (alias == kTown) children += R"(, {"components": [{"type": "HeadLookCamera"}, {"type": "GameTownSceneControl"}]})";
        sources["bundles/" + SceneName(alias) + "/" + SceneName(alias) + ".scene"] =
            R"({"objects": [{"name": ")" + SceneName(alias) + R"(", "children": [)" + children + "]}]}";
    }
    return sources;
}

void Frame() {
    test::FinishLoads();
    engine::Runtime::Current().Step(1.0 / 60);
}

void Goto(int alias) {
    Scheduler::Goto(alias, nullptr, nullptr, nullptr, 0);
    while (Scheduler::IsBusy() || UI_FadeInOut_Manager::IsExist()) Frame();
    Frame();
}

void VisitTown() {
    const auto town = GameTownSceneControl::GetInst();
    town->CreateOwnPlayer("Hero", 100, 1, "Player", {}, false, true, 200);
    town->CreatePet("Hero", 100, 1, {}, true);
    for (int id = 2; id < 2 + kVisitors; ++id) town->CreateOtherPlayer("Hero", 100, id, "Robot", {}, false, true, 200);
    town->EnterTownWithNoAni();
    for (int i = 0; i < 5; ++i) Frame();
    town->Release();
}

void Round() {
    for (int alias = 1; alias <= kScenes; ++alias) {
        Goto(alias);
        if (alias == kTown) VisitTown();
    }
}

}  // namespace

int main() {
    base::SetLogToConsole(false);
    const test::TempFolder data;
    const engine::Runtime runtime;
    engine::CurrentSettings().dataFolder = data.Path();
    engine::CurrentSettings().keyring = false;
    test::StartSceneScheduler(Sources());
    for (int alias = 1; alias <= kScenes; ++alias) test::RegisterScene(alias, SceneName(alias));
    Round();

    // Ids are never reused, so the next one tells how many objects, components and assets have been made.
    const auto bundles = engine::Bundle::AllOpen();
    const int idBefore = engine::Asset().InstanceId();
    Goto(2);
    const int made = engine::Asset().InstanceId() - idBefore - 1;
    const auto isNew = [&](const auto& bundle) { return std::ranges::find(bundles, bundle) == bundles.end(); };
    bench::ReportLimit("going back: bundles opened", std::ranges::count_if(engine::Bundle::AllOpen(), isNew), 0);
    bench::ReportLimit("going back: objects made", made, 0);

    Scheduler::SetNeedLoading(true, true);
    Scheduler::SetFadeDuration(0.05f);
    Round();
    const int objects = engine::Entity::LiveCount();
    const auto open = std::ssize(engine::Bundle::AllOpen());
    for (int round = 2; round < 100; ++round) Round();
    bench::ReportLimit("100 rounds: live objects more than after 2", engine::Entity::LiveCount() - objects, 0);
    bench::ReportLimit("100 rounds: bundles more than after 2", std::ssize(engine::Bundle::AllOpen()) - open, 0);
}
