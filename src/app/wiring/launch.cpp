#include "app/start_up.h"
#include "app/wiring/wiring.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "framework/game/game_manager.h"
#include "launch/ports.h"
#include "launch/update/resource_update_module.h"
#include "launch/wiring.h"

namespace rivod::app {
namespace {

class Entry final : public GameEntry {
    void AddMain(engine::Handle<engine::SceneObject> gameManager) override { gameManager->AddComponent<Main>(); }
};

/// Starts the scripts straight after the update.
class WithoutLogin final : public LaunchLogin {
    void InitSDK() override {}
    bool IsReady() override { return static_cast<bool>(HostFramework::GameManager::Current()); }
    void ShowLoginPanel() override {
        HostFramework::GameManager::Current()->Init();
        ResourceUpdateModule::ReleaseModule();
    }
    void JumpToCheckUpdate() override {}
    void CloseConnection() override {}
};

}  // namespace

void WireLaunch() {
    WireLaunchIntoLowerFloors();
    engine::Port<GameEntry>::Wire(std::make_unique<Entry>());
    engine::Port<LaunchLogin>::Wire(std::make_unique<WithoutLogin>());
}

}  // namespace rivod::app
