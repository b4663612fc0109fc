#pragma once

#include "engine/core/call_deadline.h"

namespace rivod::test {

/// Lasts as long as a call whose time is already up, as the scripting floor's would be once a script overran.
class CallOverrun final : private engine::CallDeadline::Source {
public:
    static constexpr const char* kMessage = "the call took too long";

    CallOverrun() : m_scope(this) {}

private:
    bool Passed() const override { return true; }
    engine::CallDeadline::Clock::time_point When() const override { return {}; }
    const char* Message() const override { return kMessage; }

    engine::CallDeadline::Scope m_scope;
};

}  // namespace rivod::test
