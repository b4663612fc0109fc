/*
 * Connects interfaces declared by lower layers to the battle code, so that those layers need not
 * include it. Each adapter class holds no state and passes its calls on to HostBattleEngine or to
 * a timeline component. The wiring function installs one instance per port, and a caller below
 * then reaches the battle through the port.
 */
#include "battle/wiring.h"

#include "battle/stage/host_battle_engine.h"
#include "battle/timeline/timeline_module.h"
#include "characters/ports.h"
#include "framework/game/game_manager.h"
#include "framework/ports.h"
#include "resources/ports.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;

class StagePause final : public BattlePause {
    bool IsPause() override { return HostBattleEngine::IsPause(); }
};

class StageRoots final : public PoolStage {
    Handle<SceneObject> GetActorRoot() override { return HostBattleEngine::GetActorRoot(); }
    Handle<SceneObject> GetSkillRoot() override { return HostBattleEngine::GetSkillRoot(); }

    void PreloadTimeLine(Handle<SceneObject> instance) override {
        // An instance without a timeline component is left as it is, so callers may pass objects
        // of other kinds.
        if (const auto timeline = instance->GetComponent<HostCmtTimeLineCtrl>()) timeline->PreloadSync();
    }
};

class StageEffects final : public ActorEffects {
    Handle<GameBase::PoolCtrl> CreateEffect(const std::string& name, bool follow, float releaseTime) override {
        return HostBattleEngine::CreateEffect(name, {}, follow, releaseTime);
    }

    Handle<GameBase::PoolCtrl> PlayEffectOnPosition(const std::string& name, engine::Vector3 position,
                                                    float releaseTime) override {
        return HostBattleEngine::PlayEffectOnPosition(name, position, releaseTime);
    }
};

class StageWalkTimeLines final : public WalkTimeLines {
    Handle<engine::Component> Play(const std::string& name, Handle<SceneObject> model) override {
        // The model fills both object parameters, and the mode is fixed for every walk timeline.
        return HostBattleEngine::PlayTimeLine(name, model, model, PlayTimeLineMode::DUNGEON_MODE);
    }

    void Stop(Handle<engine::Component> timeLine, bool force) override {
        // The port knows timelines only as plain components, so the type is restored here. The
        // handle must refer to a HostCmtTimeLineCtrl, as the result of the cast is used without a
        // check.
        timeLine.As<HostCmtTimeLineCtrl>()->Stop(force);
    }
};

}  // namespace

void WireBattleIntoLowerFloors() {
    // Hands over a factory, so the module is built when that is called, whereas the port objects
    // below are built at once.
    HostFramework::GameManager::ProvideModule(ModuleName::Timeline, [] { return std::make_shared<TimelineModule>(); });
    engine::Port<BattlePause>::Wire(std::make_unique<StagePause>());
    engine::Port<PoolStage>::Wire(std::make_unique<StageRoots>());
    engine::Port<ActorEffects>::Wire(std::make_unique<StageEffects>());
    engine::Port<WalkTimeLines>::Wire(std::make_unique<StageWalkTimeLines>());
}

}  // namespace rivod
