#pragma once

#include "binding/delegates/delegate_factory.h"
#include "binding/lua_binder.h"
#include "framework/ports.h"
#include "support/script_test.h"

namespace rivod::test {

/// Binds every class to the game's machine, for a GameTest to wire before it starts the game.
struct AllBindings : ScriptBindings {
    void Bind(script::ScriptState& state) override {
        binding::LuaBinder::Bind(state);
        binding::DelegateFactory::Init();
    }
};

/// A machine with every class bound, as scripts find it.
class BindingTest : public ScriptTest {
protected:
    BindingTest() {
        binding::LuaBinder::Bind(m_state);
        binding::DelegateFactory::Init();
    }
};

}  // namespace rivod::test
