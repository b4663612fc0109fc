/*
 * Fills two ports with thin adapters, so that code on lower floors can release the captured switch
 * screens and ask about garbage collection during a load without depending on the scene classes.
 * The adapters hold no state and forward to static functions.
 */
#include "app/wiring/wiring.h"
#include "framework/ports.h"
#include "resources/ports.h"
#include "scenes/scheduler/scene_scheduler_native.h"
#include "scenes/transitions/switch_screen.h"

namespace rivod::app {
namespace {

class CapturedTransitions final : public ScreenTransitions {
public:
    void ReleaseAll() override { UI_SwitchScreen_Update::ReleaseAll(); }
};

class ScheduledSwitch final : public SceneSwitchState {
public:
    bool IsGCInThisLoading() override { return SceneSchedulerNative::IsGCInThisLoading(); }
};

}  // namespace

void WireScenes() {
    engine::Port<ScreenTransitions>::Wire(std::make_unique<CapturedTransitions>());
    engine::Port<SceneSwitchState>::Wire(std::make_unique<ScheduledSwitch>());
}

}  // namespace rivod::app
