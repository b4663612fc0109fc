#pragma once

#include "engine/core/component.h"

namespace rivod {

/// Measures the frame rate, and reads the process's memory in megabytes.
class REZuzodova : public engine::Component {
public:
    static void Describe(engine::Fields<REZuzodova>& fields);

    static float TotalAllocMemory();
    static float TotalUsedMemory();
    static float HeapAllocMemory();
    static float HeapUsedMemory();

    float FPS() const { return m_fCurFPS; }
    void DoAction() const { RefreshAction(); }

    /// Unscaled seconds between two measurements.
    float RefreshInterval = 1;
    /// Called after each.
    base::Action<> RefreshAction;

private:
    void OnUpdate() override;

    int m_nFrameCount = 0;
    float m_fDeltaTime = 0;
    float m_fCurFPS = 0;
};

}  // namespace rivod
