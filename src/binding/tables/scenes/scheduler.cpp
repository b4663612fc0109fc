/*
 * Makes the scene scheduler, the shadow projector and the mask transition scriptable. The three
 * bindings share nothing but the script state, and their entries are bound straight to native
 * members except for ClearScene, which needs small lambdas.
 */
#include "binding/binding.h"
#include "engine/render/material.h"
#include "scenes/scheduler/scene_scheduler_native.h"
#include "scenes/shadows/shadow_projector.h"
#include "scenes/transitions/mask_screen_switch.h"

namespace rivod::binding {

RIVOD_BINDING(SceneSchedulerNativeWrap) {
    using Scheduler = SceneSchedulerNative;
    // ClearScene is registered twice because a function pointer has a fixed parameter list, while
    // scripts may call it with or without an alias. ClearScene(3) hands 3 to the native call, and
    // ClearScene() uses the native form without arguments. Removing either lambda would take that
    // way of calling from scripts.
    Class<Scheduler, Manager>(state, "SceneSchedulerNative")
        .Function<&Scheduler::IsBusy>("IsBusy")
        .Function<&Scheduler::SetFadeDuration>("SetFadeDuration")
        .Function<&Scheduler::SetNeedLoading>("SetNeedLoading")
        .Function<&Scheduler::SetForceGC>("SetForceGC")
        .Function<&Scheduler::GetLoadProgress>("GetLoadProgress")
        .Function<&Scheduler::AddScene>("AddScene")
        .Function<&Scheduler::SetMainScene>("SetMainScene")
        .Function<&Scheduler::SetPreloadScene>("SetPreloadScene")
        .Function<&Scheduler::NextGotoGC>("NextGotoGC")
        .Function<&Scheduler::Goto>("Goto")
        .Function("ClearScene", [](int alias) { Scheduler::ClearScene(alias); })
        .Function("ClearScene", [] { Scheduler::ClearScene(); })
        .Function<&Scheduler::Find>("Find");
}

// Scripts get the projector through GetInstance and then manage its caster lists; adding, setting
// and removing all of them are separate calls.
RIVOD_BINDING(ShadowProjectorWrap) {
    Class<ShadowProjector, engine::Component>(state, "ShadowProjector")
        .Function<&ShadowProjector::GetInstance>("GetInstance")
        .Function<&ShadowProjector::SetLightObject>("SetLightObject")
        .Function<&ShadowProjector::AddShadowCasterList>("AddShadowCasterList")
        .Function<&ShadowProjector::SetShadowCasterList>("SetShadowCasterList")
        .Function<&ShadowProjector::RemoveAllShadowCasterList>("RemoveAllShadowCasterList");
}

RIVOD_BINDING(UI_MaskScreenSwitch_UpdateWrap) {
    using MaskSwitch = UI_MaskScreenSwitch_Update;
    // Step is written through SetStep, so an assignment in a script runs native code. The material
    // and the texture are plain fields with no such hook.
    Class<MaskSwitch, engine::Component>(state, "UI_MaskScreenSwitch_Update")
        .Function<&MaskSwitch::MakeTextureTransparent>("MakeTextureTransparent")
        .Function<&MaskSwitch::TryPlay>("TryPlay")
        .Field<&MaskSwitch::m_Material>("m_Material")
        .Field<&MaskSwitch::m_tex>("m_tex")
        .Property<&MaskSwitch::Step, &MaskSwitch::SetStep>("Step");
}

}  // namespace rivod::binding
