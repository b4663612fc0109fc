/*
 * Measures what a battle skill costs to play and to keep running. One pooled skill is played and
 * stopped over and over to see whether objects pile up, and then sixteen timelines of it are left
 * running while the timeline module is ticked by hand. The wiring, the game manager and the pool
 * have to be in place before the first play, which goes uncounted so that what it sets up isn't
 * charged to later ones.
 */
#include "battle/stage/host_battle_engine.h"
#include "battle/timeline/timeline_module.h"
#include "battle/wiring.h"
#include "characters/actor/host_actor_ctrl.h"
#include "characters/wiring.h"
#include "engine/core/core.h"
#include "framework/facade/facade.h"
#include "framework/facade/names.h"
#include "framework/game/game_manager.h"
#include "framework/pool/pool_module.h"
#include "support/content.h"
#include "support/figures.h"

using namespace rivod;
using HostFramework::GameManager;

namespace {

constexpr int kTimelines = 16;

constexpr const char* kUnit = R"({"components": [{"type": "HostActorCtrl"}], "children": [{"name": "Root"}]})";
// Each "@" name in TimeLines matches the id of a component further down, so a new command needs
// both entries, and the "5 commands" in the figure's name has to follow.
constexpr const char* kSkill = R"({"components": [
    {"type": "HostCmtTimeLineCtrl", "IsLoop": true, "LoopStart": 5, "LoopEnd": 20,
     "TimeLines": ["@move", "@turn", "@glow", "@shot", "@shake"]},
    {"type": "HostCmtMove", "id": "move"}, {"type": "HostCmtTurnTo", "id": "turn"},
    {"type": "HostCmtEffectOnNode", "id": "glow", "Prefab": "fx:Spark"},
    {"type": "HostCmtTrack", "id": "shot", "Prefab": "fx:Spark"}, {"type": "HostCmtCameraShake", "id": "shake"}]})";

}  // namespace

int main() {
    base::SetLogToConsole(false);
    engine::Runtime runtime;
    WireCharactersIntoLowerFloors();
    WireBattleIntoLowerFloors();
    engine::SceneObject::Create("GameManager");
    AppFacade::Instance().AddManager<GameManager>(HostFramework::ManagerName::Game);

    const auto bundles =
        test::OpenContent({{"bundles/fx/Spark.template", R"({"components": [{"type": "ParticleSystem"}]})"}});
    const auto skill = engine::ParseTemplate(kSkill);
    // The pool's name is the one that `play` hands to PlayTimeLine, so the two strings have to
    // stay equal.
    GameManager::Module<GameBase::PoolModule>()->CreatePool("Skill", skill->Root(), 1, false,
                                                            HostBattleEngine::GetSkillRoot());
    const auto owner = test::Spawn(kUnit), target = test::Spawn(kUnit);
    const auto play = [&] {
        return HostBattleEngine::PlayTimeLine("Skill", owner, target, PlayTimeLineMode::DEFAULT_MODE);
    };

    play()->Stop();
    // Taken after play 1. The loop then runs from 1 to 99, which makes plays 2 to 100.
    const int entities = engine::Entity::LiveCount();
    for (int run = 1; run < 100; ++run) play()->Stop();
    bench::ReportLimit("objects made by a skill's plays 2 to 100", engine::Entity::LiveCount() - entities, 0);
    bench::Report("playing and stopping a skill of 5 commands", 1e6 * bench::Seconds([&] { play()->Stop(); }), "us");

    // Nothing stops these, so all sixteen are there when the ticks are measured.
    for (int i = 0; i < kTimelines; ++i) play();
    const auto module = GameManager::Module<TimelineModule>();
    // Carries on across every tick, measured or not, so the module sees time go forward by one
    // INTERVAL per call and never repeat.
    std::uint64_t step = 0;
    const auto tick = [&] { module->OnScaledFixedUpdate(step += TimelineModule::INTERVAL); };
    const auto ticks = [&] {
        for (int i = 0; i < 100; ++i) tick();
    };
    bench::ReportLimit("allocations in 100 ticks of 16 looping timelines",
                       static_cast<double>(bench::Allocations(ticks)), 0);
    bench::Report("a tick of 16 timelines", 1e6 * bench::Seconds(tick), "us");
}
