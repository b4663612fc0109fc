/*
 * Plugs character code into lower layers: small adapters without state pass port calls on to the
 * camera module, the actor component and the bubble canvas. WireCharactersIntoLowerFloors
 * registers them, together with a function that makes the camera module.
 */
#include "characters/wiring.h"

#include "characters/actor/host_actor_ctrl.h"
#include "characters/bubble/bubble_info.h"
#include "characters/camera/camera_module.h"
#include "framework/game/game_manager.h"
#include "framework/ports.h"
#include "resources/ports.h"
#include "ui/ports.h"

namespace rivod {
namespace {

class CameraForGame final : public MainCameraRig {
    void ResetModule() override {
        // The module is looked up at each call, so a reset while there is none does nothing.
        if (const auto module = CameraModule::Current()) module->ResetModule();
    }
};

class ActorsForResources final : public ActorSetUp {
    engine::Handle<GameBase::PoolCtrl> GetOrAddActor(engine::Handle<engine::SceneObject> model) override {
        return model->GetOrAddComponent<HostActorCtrl>();
    }

    void Initialize(engine::Handle<GameBase::PoolCtrl> actor, int formation, int force) override {
        // Expects a HostActorCtrl, which is what GetOrAddActor hands out.
        actor.As<HostActorCtrl>()->Initialize(formation, force);
    }
};

class BubblesForInterface final : public BubbleCanvas {
    void SetShown(bool shown) override { BubbleInfo::SetUICanvas3DObjShow(shown); }
};

}  // namespace

void WireCharactersIntoLowerFloors() {
    HostFramework::GameManager::ProvideModule(ModuleName::Camera, [] { return std::make_shared<CameraModule>(); });
    engine::Port<MainCameraRig>::Wire(std::make_unique<CameraForGame>());
    engine::Port<ActorSetUp>::Wire(std::make_unique<ActorsForResources>());
    engine::Port<BubbleCanvas>::Wire(std::make_unique<BubblesForInterface>());
}

}  // namespace rivod
