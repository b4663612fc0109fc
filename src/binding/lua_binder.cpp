/*
 * Collects binding functions by name before main and runs them all when Bind is called, followed
 * by the delegate constructors.
 */
#include "binding/lua_binder.h"

#include <map>

#include "base/log.h"
#include "binding/delegates/delegate_factory.h"
#include "engine/core/time.h"
#include "script/class.h"

namespace rivod::binding {
namespace {

/// Filled before main starts, and by name, so that the run does not depend on the order of linking.
std::map<std::string_view, void (*)(script::ScriptState&)>& Registrations() {
    // A local static is built on first use, so Enlist works from static initialisers in any source
    // file. The keys are views: the names must outlive the map.
    static std::map<std::string_view, void (*)(script::ScriptState&)> registrations;
    return registrations;
}

void BindConstructor(script::ScriptState& state, const script::CallbackType& type) {
    // For "HostEngine.Camera.CameraCallback" the library is HostEngine.Camera and the function
    // CameraCallback.
    const std::size_t dot = type.name.rfind('.');
    script::Library(state, type.name.substr(0, dot)).Native(type.name.substr(dot + 1), type.construct);
}

}  // namespace

bool LuaBinder::Enlist(std::string_view name, void (*registration)(script::ScriptState&)) {
    // A name already taken keeps its first registration, and the result is false.
    return Registrations().emplace(name, registration).second;
}

void LuaBinder::Bind(script::ScriptState& state) {
    const double start = engine::Time::Realtime();
    for (const auto& [name, registration] : Registrations()) registration(state);
    for (const script::CallbackType& type : DelegateFactory::Types()) BindConstructor(state, type);
    base::Log("Register lua type cost time: {0}", static_cast<float>(engine::Time::Realtime() - start));
}

}  // namespace rivod::binding
