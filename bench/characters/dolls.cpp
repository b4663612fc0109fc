// What dolls, their movement controllers and their name bubbles add to the engine's animated agents.

#include "base/files.h"
#include "characters/bubble/bubble_info.h"
#include "characters/doll/player_move_controller.h"
#include "characters/wiring.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "support/content.h"
#include "support/figure_model.h"
#include "support/figures.h"
#include "support/game_test.h"
#include "support/resources.h"

namespace {

using namespace rivod;
using namespace rivod::engine;

constexpr double kFrame = 1.0 / 60;
constexpr int kCharacters = 100;
constexpr int kBones = 30;
constexpr int kWarmFrames = 120;

std::string SampleFile(const std::string& path) {
    return base::ReadFile(std::string(RIVOD_SAMPLE_CONTENT) + "/" + path).value();
}

// Walker and Figure are both built on the same model of 30 bones, so the two sides of the
// comparison animate the same skeleton and differ in what is put around it.
FileMap Content() {
    FileMap files{
        {"builtin/Material/UI_NoAlpha.material", "{}"},
        {"builtin/Material/MatOverlay.material", R"({"shader": "UI/Default", "depthTest": "Always"})"},
        {"bundles/art/Figure.glb", test::FigureModel(kBones).Bytes()},
        {"bundles/walker/Walker.template", R"({"template": "art:Figure", "children": [{"name": "Body"}], "components": [
            {"type": "Animation", "clips": [], "namedClips": [{"name": "Ani_Walker_Idle_01", "clip": "art:Figure#Walk"},
                                                              {"name": "Ani_Walker_Run_01", "clip": "art:Figure#Walk"}]}]})"},
        {"bundles/square/Ground.template", R"({"components": [{"type": "BoxCollider", "size": [80, 0, 80]}]})"},
        {"bundles/square/Ground.navmesh", R"({"geometry": "Ground"})"},
        {"bundles/square/Square.template", R"({"components": [{"type": "NavSurface", "mesh": "square:Ground"}],
            "children": [{"tag": "MainCamera", "position": [0, 90, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]}]})"},
        {"bundles/figure/Figure.template", R"({"template": "art:Figure", "components": [
            {"type": "NavAgent", "radius": 0.01, "avoidance": "Low", "angularSpeed": 1000, "stoppingDistance": 0.5}]})"}};
    for (const char* path :
         {"builtin/project.json", "bundles/ui_bubbleplayername_item/UI_BubblePlayerName_Item.template"}) {
        files[path] = SampleFile(path);
    }
    for (const std::string kind : {"Info", "Word", "VaxisTitle", "DrawEquip"}) {
        // "Info" becomes UI_BubbleInfo_Item in the folder bundles/ui_bubbleinfo_item: the folder
        // is in lower case, the file isn't. These four are empty templates; the name bubble uses
        // the real sample file.
        const std::string name = "UI_Bubble" + kind + "_Item";
        files["bundles/" + base::ToLower(name) + "/" + name + ".template"] = "{}";
    }
    return files;
}

// The unnamed number is there to give this the same signature as AddDoll, so that Characters can
// take either.
Handle<NavAgent> AddAgent(Vector3 position, int) {
    return Instantiate(HostFramework::ResourceManager::LoadPrefabSync("Figure"), position, {})
        ->GetComponent<NavAgent>();
}

// The counterpart of AddAgent: the same kind of agent, but reached through a doll with a movement
// controller and a name. The stop distance of 0.5 equals the stoppingDistance in the Figure
// template, and has to stay equal for both sides to walk alike.
Handle<NavAgent> AddDoll(Vector3 position, int number) {
    const auto doll = DollControl::CreateDollAsync(
        {.modelName = "Walker", .localPosition = position, .type = DollTypeEnum::OtherPlayer, .addNavAgent = true});
    const auto walker = doll->Object()->AddComponent<PlayerMoveController>();
    walker->Init();
    walker->SetStopDistance(0.5f);
    walker->SetPlayerName("Traveller " + std::to_string(number));
    return doll->NavAgent();
}

/// A whole frame with every character in view and on its way.
bench::Side Characters(Handle<NavAgent> (*addCharacter)(Vector3, int), int bubbles) {
    // Captures by value because the returned side runs after this call has ended. The whole world
    // is built inside it and lives until `measure` returns, so the frame can safely refer to these
    // locals.
    return [=](const std::function<void(const bench::Work&)>& measure) {
        const test::TempFolder data;
        Runtime runtime;
        CurrentSettings().dataFolder = data.Path();
        WireCharactersIntoLowerFloors();
        test::StartResources(Content());
        test::StartManagers();
        // Loaded ahead because both are fetched with LoadPrefabSync further on. Walker isn't in
        // the list, as AddDoll creates it through CreateDollAsync.
        for (const char* name : {"Square", "Figure"}) HostFramework::ResourceManager::LoadPrefabAsync(name);
        test::FinishLoads();
        Instantiate(HostFramework::ResourceManager::LoadPrefabSync("Square"));

        // The fixed seed gives both sides the same hundred starting places. The ground is 80 wide,
        // so it reaches 40 each way from the centre, and 38 keeps places 2 away from its edge.
        Random random(1);
        const auto somewhere = [&] { return Vector3{random.Range(-38.f, 38.f), 0, random.Range(-38.f, 38.f)}; };
        std::vector<Handle<NavAgent>> agents;
        for (int i = 0; i < kCharacters; ++i) agents.push_back(addCharacter(somewhere(), i));
        const auto frame = [&] {
            for (const Handle<NavAgent> agent : agents) {
                // A new goal is set within a distance of 1, before the stop distance of 0.5 is
                // reached, so characters keep walking instead of coming to rest.
                if (agent->RemainingDistance() < 1) agent->SetDestination(somewhere());
            }
            runtime.Step(kFrame);
        };
        // This frame may ask for more assets, so loads are finished once more before the warm-up
        // of 120 frames, or two seconds of game time.
        frame();
        test::FinishLoads();
        for (int i = 0; i < kWarmFrames; ++i) frame();
        // Dolls whose bubbles never appeared would make the frame look cheaper than it is, so a
        // wrong number ends the run: 100 are expected with dolls and none with plain agents.
        if (BubbleInfo::UICanvas_3D_Obj()->GetTransform()->ChildCount() != bubbles)
            throw base::Error("bubbles are missing");

        measure(frame);
    };
}

}  // namespace

int main() {
    base::SetLogToConsole(false);
    bench::CompareApart({.figure = "frame of 100 walking dolls with name bubbles",
                         .baseline = "100 animated agents",
                         .limit = 2,
                         .instructions = true},
                        Characters(&AddDoll, kCharacters), Characters(&AddAgent, 0));
    std::int64_t allocations = 0;
    // The side is called directly with a measure of its own, which receives the frame after the
    // warm-up and counts 30 of them as one piece of work.
    Characters(&AddDoll, kCharacters)([&](const bench::Work& frame) {
        allocations = bench::Allocations([&] {
            for (int i = 0; i < 30; ++i) frame();
        });
    });
    bench::ReportLimit("allocations in 30 such frames", static_cast<double>(allocations), 0);
}
