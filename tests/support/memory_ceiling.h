#pragma once

#include <malloc.h>

#include "engine/core/process_memory.h"
#include "script/sandbox/limits.h"
#include "support/binding_test.h"

namespace rivod::test {

/// One heap for all threads, as the client has from its start: a worker's own arena keeps what it freed resident.
[[gnu::constructor]] inline void OneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

/// Scripts with every class bound, under a memory ceiling just above what the test's process holds.
class MemoryCeilingTest : public BindingTest {
protected:
    /// What the process may grow by in a test before its scripts are refused.
    static constexpr std::size_t kRoom = 64 << 20;
    /// What the estimate may pass the ceiling by: a reading of what lies beside the heap is a few milliseconds old.
    static constexpr std::size_t kSlack = 16 << 20;

    MemoryCeilingTest() {
        Lua("for name, value in pairs(HostEngine) do _G[name] = value end");
        UnderCeiling();
    }
    ~MemoryCeilingTest() override { engine::ProcessMemory::SetCeiling(0); }

    /// Sets the ceiling kRoom above what the process holds now, for a test that makes more before it.
    void UnderCeiling() {
        engine::ProcessMemory::GiveBack();
        m_before = engine::ProcessMemory::Estimate();
        script::SetLimits(m_state, {.processBytes = m_before + kRoom});
        m_heapBefore = engine::ProcessMemory::HeapBytes();
        engine::ProcessMemory::ResetPeak();
    }

    /// Calls the script's `make(i)` for i from 1 to `most` in one call, which keeps what it makes in `kept`: the call
    /// must end in "not enough memory", or in `orEnds`, unless `mayPass` lets it run to its end.
    void MakeUntilRefused(int most, bool mayPass, const char* orEnds) {
        SetGlobal("most", most);
        SetGlobal("mayPass", mayPass);
        SetGlobal("orEnds", orEnds);
        Lua(R"(
            kept = {}
            local ok, message = pcall(function() for i = 1, most do make(i) end end)
            if not (ok and mayPass) and not tostring(message):find(orEnds, 1, true) then
                same(message, "not enough memory")
            end)");
    }

    std::size_t Grown() const {
        const std::size_t now = engine::ProcessMemory::Estimate();
        return now > m_before ? now - m_before : 0;
    }

    /// What the heap grew by at its height.
    std::size_t PeakGrown() const {
        const std::size_t peak = engine::ProcessMemory::PeakHeapBytes();
        return peak > m_heapBefore ? peak - m_heapBefore : 0;
    }

    std::size_t m_before = 0;
    std::size_t m_heapBefore = 0;
};

}  // namespace rivod::test
