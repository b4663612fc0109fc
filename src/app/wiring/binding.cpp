/*
 * Plugs the script bindings into their port: when Bind is called with a script state, the Lua
 * binder runs on that state first, and then the delegate factory is initialised.
 */
#include "app/wiring/wiring.h"
#include "binding/delegates/delegate_factory.h"
#include "binding/lua_binder.h"
#include "engine/core/port.h"
#include "framework/ports.h"

namespace rivod::app {
namespace {

class Bindings final : public ScriptBindings {
public:
    void Bind(script::ScriptState& state) override {
        binding::LuaBinder::Bind(state);
        binding::DelegateFactory::Init();
    }
};

}  // namespace

void WireBinding() {
    engine::Port<ScriptBindings>::Wire(std::make_unique<Bindings>());
}

}  // namespace rivod::app
