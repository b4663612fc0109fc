/*
 * Binds one script class for each argument list an engine event can carry, all through the
 * BindEvent template. Afterwards some of these classes are published again under the names of the
 * controls that raise them.
 */
#include "binding/binding.h"
#include "engine/core/event.h"

namespace rivod::binding {

using namespace engine;

namespace {

// An empty pack gives the event without arguments. The template keyword before each member call is
// required because the type of Class<Own> depends on the pack.
template <class... Arguments>
void BindEvent(ScriptState& state, std::string_view name) {
    using Own = Event<Arguments...>;
    Class<Own>(state, name)
        .template Constructor<>()
        .template Function<&Own::AddListener>("AddListener")
        .template Function<&Own::RemoveListener>("RemoveListener")
        .template Function<&Own::RemoveAllListeners>("RemoveAllListeners")
        .template Function<&Own::Invoke>("Invoke");
}

}  // namespace

RIVOD_BINDING(HostEngine_EventsWrap) {
    BindEvent<>(state, "HostEngine.Events.UIEvent");
    BindEvent<bool>(state, "HostEngine.Events.UIEvent_bool");
    BindEvent<int>(state, "HostEngine.Events.UIEvent_int");
    BindEvent<float>(state, "HostEngine.Events.UIEvent_float");
    BindEvent<std::string>(state, "HostEngine.Events.UIEvent_string");
    BindEvent<Vector2>(state, "HostEngine.Events.UIEvent_HostEngine_Vector2");

    // The controls' events are these classes under other names.
    const auto event = [&](std::string_view name) { return state.Global(base::Format("HostEngine.Events.{0}", name)); };
    // These constants read globals made by the BindEvent calls above, so they must come after
    // them. For example, event("UIEvent_bool") looks up HostEngine.Events.UIEvent_bool, which
    // becomes ToggleEvent.
    Library(state, "HostEngine.UI.Button").Constant("ButtonClickedEvent", event("UIEvent"));
    Library(state, "HostEngine.UI.Toggle").Constant("ToggleEvent", event("UIEvent_bool"));
    Library(state, "HostEngine.UI.Scrollbar").Constant("ScrollEvent", event("UIEvent_float"));
}

// Handler types for no argument, a bool and a float.
RIVOD_CALLBACK("HostEngine.Events.UIAction", UIAction<>);
RIVOD_CALLBACK("HostEngine.Events.UIAction_bool", UIAction<bool>);
RIVOD_CALLBACK("HostEngine.Events.UIAction_float", UIAction<float>);

}  // namespace rivod::binding
