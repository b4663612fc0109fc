#pragma once

#include "binding/delegates/delegate_factory.h"
#include "binding/lua_binder.h"
#include "support/script_test.h"

namespace rivod::test {

/// A machine with every class bound, as scripts find it.
class BindingTest : public ScriptTest {
protected:
    BindingTest() {
        binding::LuaBinder::Bind(m_state);
        binding::DelegateFactory::Init();
    }
};

}  // namespace rivod::test
