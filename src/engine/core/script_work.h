#pragma once

#include <utility>

#include "engine/core/host_memory.h"
#include "engine/core/process_memory.h"

namespace rivod::engine {

/// Lasts while the client does, outside a script's call, work that a script started there, as a load that it asked
/// for and that a later frame makes. What the client weighs against the ceiling for scripts alone weighs that work
/// too; its own work is never refused.
class ScriptWork {
public:
    explicit ScriptWork(bool forScript) : m_outer(std::exchange(s_current, forScript || s_current)) {}
    ~ScriptWork() { s_current = m_outer; }
    ScriptWork(const ScriptWork&) = delete;
    ScriptWork& operator=(const ScriptWork&) = delete;

    /// Whether what this thread does now is done for a script: its own call, what a call charges, or work that it
    /// started.
    static bool Runs() { return s_current || ProcessMemory::InScriptCall() || HostMemory::Charges(); }

private:
    bool m_outer;
    static inline thread_local bool s_current = false;
};

}  // namespace rivod::engine
