/*
 * Adapts the launch's singletons and static functions to two interfaces, and hands one adapter of
 * each to its port. Code that knows only the interface can then call into the launch. The adapters
 * keep no state of their own and forward each call.
 */
#include "launch/wiring.h"

#include "engine/core/port.h"
#include "framework/ports.h"
#include "launch/config/debug_config.h"
#include "launch/update/bundle_load_manager.h"
#include "launch/update/launch_manager.h"
#include "launch/update/prompts.h"
#include "launch/update/resource_update_module.h"
#include "resources/ports.h"

namespace rivod {
namespace {

class StartUp final : public ResourceStartUp {
    void Run(base::Action<> onLoaded) override { BundleLoadManager::GetInst()->ABLoadMgrInit(std::move(onLoaded)); }

    void OfferDownloadRetry(base::Action<> onRetry) override {
        prompts::PausePictures();
        // The retry comes first and the pictures resume after it, since += appends to the action.
        prompts::ShowOk(prompts::Get(prompts::kCannotUpdate), onRetry += &prompts::ResumePictures);
    }
};

class Switches final : public LaunchSwitches {
    int GMViewFlag() override { return DebugConfig::Instance().GMViewFlag(); }
    bool IsOpenInternalPay() override { return DebugConfig::Instance().IsOpenInternalPay(); }
    bool IsIOSSPMode() override { return ResourceUpdateModule::IsIOSSPMode(); }
    engine::Routine CheckOnlineState(base::Action<> onChecked) override {
        return LaunchManager::CheckAppState(std::move(onChecked));
    }
    // The flag is inverted: a script start that worked passes false, one that failed passes true.
    void NoteScriptStart(bool started) override { ResourceUpdateModule::NoteFailedStart(!started); }
};

}  // namespace

void WireLaunchIntoLowerFloors() {
    engine::Port<ResourceStartUp>::Wire(std::make_unique<StartUp>());
    engine::Port<LaunchSwitches>::Wire(std::make_unique<Switches>());
}

}  // namespace rivod
