/*
 * Registers HostFramework.LuaHelper, the library through which scripts reach the framework's
 * managers, timers, server clock and word filter. Small adapters cover the cases where a manager
 * must be looked up, an argument may be nil or a service may be absent; the rest is bound straight
 * to its owner.
 */
#include "binding/binding.h"
#include "engine/platform/device.h"
#include "framework/audio/audio_manager.h"
#include "framework/game/game_manager.h"
#include "framework/game/script_timer.h"
#include "framework/game/server_time.h"
#include "framework/lua/lua_manager.h"
#include "framework/ports.h"
#include "framework/text/word_filter.h"
#include "framework/touch/input_manager.h"

// LuaHelper is the scripts' door to the host; host code calls each owner directly. These are the framework's entries.
// Each higher floor adds its own, beside the classes that they lead to.

namespace rivod::binding {
namespace {

using namespace HostFramework;

constexpr int kPlatformFlag = 2;
// GetTickCount hands out the server's time undivided, while GetCurTime divides the same reading by
// this: 5000 becomes 5.
constexpr std::uint64_t kMillisecondsPerSecond = 1000;

engine::Handle<InputManager> GetInputManager() {
    return AppFacade::Instance().GetManager<InputManager>(ManagerName::UserInput);
}

// The function is called even when there is no buffer, and receives nothing in its place. The
// length is logged after the call, and only for a buffer that is present.
void OnCallLuaFunc(std::optional<std::string_view> buffer, const ScriptFunctionRef& function) {
    function.CallIfSet(buffer);
    if (buffer) base::LogWarning("OnCallLuaFunc length:>>{0}", buffer->size());
}

void OnJsonCallFunc(std::optional<std::string_view> text, const ScriptFunctionRef& function) {
    function.CallIfSet(text);
}

// The Timer type selects the module, so one body serves both the normal and the scalable
// registration. The returned number comes from RegisterAfter.
template <class Timer>
std::uint64_t RegisterTimePoint(int delay) {
    return base::Require(GameManager::Module<Timer>()).RegisterAfter(delay);
}

bool HasFilterWord(std::string_view text) {
    return WordFilter::Instance().HasFilterWord(text);
}

// A missing text stays missing instead of becoming an empty string. Scripts may omit the mask,
// which is then the character code of the asterisk, passed as an int.
std::optional<std::string> FilterWord(std::optional<std::string_view> text, std::uint16_t mask) {
    return text ? std::optional(WordFilter::Instance().Filter(*text, mask)) : std::nullopt;
}

// A name passes only if both filter checks find nothing; the second is skipped once the first
// finds something.
bool IsValidName(std::string_view text) {
    return !WordFilter::Instance().HasNontext(text) && !HasFilterWord(text);
}

// Without a LaunchSwitches port the answer is false.
bool IsIOSSPMode() {
    LaunchSwitches* launch = engine::Port<LaunchSwitches>::Find();
    return launch && launch->IsIOSSPMode();
}

/// The client has no log console of its own; content may bring one, on an object of this name.
void ShowLogForGM() {
    if (const auto console = engine::SceneObject::Find("Reporter")) console->SendMessage("Show");
}

}  // namespace

RIVOD_BINDING(LuaHelperWrap) {
    Library(state, "HostFramework.LuaHelper")
        .Function<&script::Type::Find>("GetType")
        .Function<&AudioManager::Current>("GetAudioManager")
        .Function<&GameManager::Current>("GetGameManager")
        .Function<&LuaManager::Current>("GetLuaManager")
        .Function<&GetInputManager>("GetInputManager")
        .Function<&OnCallLuaFunc>("OnCallLuaFunc")
        .Function<&OnJsonCallFunc>("OnJsonCallFunc")
        .Function<&ServerTime::GetCurTime>("GetTickCount")
        .Function("GetCurTime", [] { return ServerTime::GetCurTime() / kMillisecondsPerSecond; })
        .Function("GetCurLocalTime", [] { return ServerTime::GetCurLocalTime() / kMillisecondsPerSecond; })
        .Function<&RegisterTimePoint<NormalScriptTimer>>("RegisterNormalTimePoint")
        .Function<&RegisterTimePoint<ScalableScriptTimer>>("RegisterScalableTimePoint")
        .Function<&ScriptTimer::RegisterOnTimeCallback>("RegesiterTimerCallBack")
        .Function<&HasFilterWord>("HasFilterWord")
        .Function<&FilterWord>("FilterWord", {int{'*'}})
        .Function<&IsValidName>("IsValidName")
        .Function("GetPlatformFlag", [] { return kPlatformFlag; })
        .Function<&engine::Device::Language>("GetSystemLanguageName")
        .Function<&IsIOSSPMode>("IsIOSSPMode")
        .Function<&ShowLogForGM>("ShowLogForGM");
}

}  // namespace rivod::binding
