#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "framework/panel/delay_lua_fun.h"
#include "framework/panel/long_press_event_trigger.h"
#include "framework/panel/lua_behaviour.h"
#include "framework/touch/tap_loom_for_lua.h"

namespace rivod::binding {
namespace {

using HostFramework::LuaBehaviour;
using Control = LuaBehaviour::Control;
using Func = const ScriptFunctionRef&;
using Table = const ScriptTableRef&;

void AddClickForms(Class<LuaBehaviour, View>& panel) {
    panel.Function("AddClick", [](LuaBehaviour& p, Control go, Func f) { p.AddClick(go, {.function = f}); })
        .Function("AddClick", [](LuaBehaviour& p, Control go, Func f,
                                 Table self) { p.AddClick(go, {.function = f, .self = self}); })
        .Function("AddClick", [](LuaBehaviour& p, Control go, Func f,
                                 bool useInterval) { p.AddClick(go, {.function = f, .useInterval = useInterval}); })
        .Function("AddClick",
                  [](LuaBehaviour& p, Control go, Func f, Table self, bool useInterval) {
                      p.AddClick(go, {.function = f, .self = self, .useInterval = useInterval});
                  })
        .Function("AddClick", [](LuaBehaviour& p, Control go, Func f, Table self,
                                 Table data) { p.AddClick(go, {.function = f, .self = self, .data = data}); })
        .Function("AddClick", [](LuaBehaviour& p, Control go, Func f, Table self, Table data, bool useInterval) {
            p.AddClick(go, {f, self, data, useInterval});
        });
}

void AddLongClickForms(Class<LuaBehaviour, View>& panel) {
    panel
        .Function("AddLongClick", [](LuaBehaviour& p, Control go, float delay,
                                     Func onLong) { p.AddLongClick(go, {.delay = delay, .onLong = onLong}); })
        .Function("AddLongClick",
                  [](LuaBehaviour& p, Control go, float delay, float interval, Func onLong) {
                      p.AddLongClick(go, {.delay = delay, .interval = interval, .onLong = onLong});
                  })
        .Function("AddLongClick",
                  [](LuaBehaviour& p, Control go, float delay, Func onLong, Func onShort, Func onUp, Table data) {
                      p.AddLongClick(
                          go, {.delay = delay, .onLong = onLong, .onShort = onShort, .onUp = onUp, .data = data});
                  })
        .Function("AddLongClick",
                  [](LuaBehaviour& p, Control go, float delay, float interval, Func onLong, Func onShort, Func onUp,
                     Table data) {
                      p.AddLongClick(go, {delay, interval, onLong, onShort, std::nullopt, onUp, data});
                  })
        .Function("AddLongClick",
                  [](LuaBehaviour& p, Control go, float delay, Func onLong, Func onShort, Func onDown, Func onUp,
                     Table data) {
                      p.AddLongClick(go, {delay, std::nullopt, onLong, onShort, onDown, onUp, data});
                  })
        .Function("AddLongClick", [](LuaBehaviour& p, Control go, float delay, Func onLong, Func onShort, Func onDown,
                                     Func onUp, bool enableDelay) {
            p.AddLongClick(go, {delay, std::nullopt, onLong, onShort, onDown, onUp, std::nullopt, enableDelay});
        });
}

}  // namespace

RIVOD_BINDING(LuaBehaviourWrap) {
    Class<LuaBehaviour, View> panel(state, "HostFramework.LuaBehaviour");
    AddClickForms(panel);
    AddLongClickForms(panel);
    panel.Function<&LuaBehaviour::AddValueChange>("AddValueChange")
        .Function<&LuaBehaviour::RemoveClick>("RemoveClick")
        .Function<&LuaBehaviour::RemoveValueChange>("RemoveValueChange")
        .Function<&LuaBehaviour::ClearClick>("ClearClick")
        .Field<&LuaBehaviour::AfterTrigger>("AfterTrigger");
}

RIVOD_BINDING(DelayLuaFunWrap) {
    Class<DelayLuaFun>(state, "DelayLuaFun")
        .Constructor<>()
        .Function<&DelayLuaFun::SetNow>("SetNow")
        .Function<&DelayLuaFun::ClearTime>("ClearTime")
        .Function<&DelayLuaFun::IsInCountDown>("IsInCountDown");
}

RIVOD_BINDING(LongPressEventTriggerWrap) {
    using FiniteTimeInterval =
        FiniteField<&LongPressEventTrigger::TimeInterval, "repeat interval", "", LongPressEventTrigger>;
    using FiniteTimeDelay = FiniteField<&LongPressEventTrigger::TimeDelay, "delay", "", LongPressEventTrigger>;
    Class<LongPressEventTrigger, engine::Component>(state, "LongPressEventTrigger")
        .Function<&LongPressEventTrigger::OnPointerDown>("OnPointerDown")
        .Function<&LongPressEventTrigger::OnPointerUp>("OnPointerUp")
        .Function<&LongPressEventTrigger::OnPointerExit>("OnPointerExit")
        .Property("TimeInterval", &FiniteTimeInterval::Read, &FiniteTimeInterval::Write)
        .Property("TimeDelay", &FiniteTimeDelay::Read, &FiniteTimeDelay::Write)
        .Field<&LongPressEventTrigger::IsRepeat>("IsRepeat")
        .Field<&LongPressEventTrigger::OnLongPress>("OnLongPress")
        .Field<&LongPressEventTrigger::OnPress>("OnPress")
        .Field<&LongPressEventTrigger::OnUp>("OnUp")
        .Field<&LongPressEventTrigger::OnDown>("OnDown");
}

RIVOD_BINDING(TapLoomForLuaWrap) {
    Class<TapLoomForLua>(state, "TapLoomForLua")
        .Constructor<>()
        .Function<&TapLoomForLua::AddClick>("AddClick")
        .Function<&TapLoomForLua::SetMainCamera>("SetMainCamera")
        .Function<&TapLoomForLua::RemoveClick>("RemoveClick");
}

}  // namespace rivod::binding
