/*
 * Measures the frame rate over intervals of unscaled time and gives memory figures in megabytes.
 * OnUpdate adds frames up until an interval is full, then sets the rate and calls DoAction. The
 * memory getters are independent of that and take a fresh measurement on each call.
 */
#include "framework/device/rezuzodova.h"

#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace rivod {
namespace {

using engine::Device;

float Megabytes(std::int64_t bytes) {
    return static_cast<float>(bytes) / (1024 * 1024);
}

}  // namespace

RIVOD_COMPONENT(REZuzodova, "REZuzodova");

void REZuzodova::Describe(engine::Fields<REZuzodova>& fields) {
    fields.Add("RefreshInterval", &REZuzodova::RefreshInterval);
}

float REZuzodova::TotalAllocMemory() {
    const Device::MemoryUse use = Device::MeasureMemory();
    // Counts heap that is reserved but unused on top of resident memory: 300 MB resident with 120
    // reserved and 100 used gives 320.
    return Megabytes(use.residentBytes + use.heapReservedBytes - use.heapUsedBytes);
}

float REZuzodova::TotalUsedMemory() {
    return Megabytes(Device::MeasureMemory().residentBytes);
}

float REZuzodova::HeapAllocMemory() {
    return Megabytes(Device::MeasureMemory().heapReservedBytes);
}

float REZuzodova::HeapUsedMemory() {
    return Megabytes(Device::MeasureMemory().heapUsedBytes);
}

void REZuzodova::OnUpdate() {
    const float deltaTime = engine::Time::UnscaledDelta();
    // A frame without time would divide by zero below.
    if (deltaTime <= 0) return;
    // A frame longer than the whole interval is rated alone: 2 s against an interval of 1 gives
    // 0.5.
    if (RefreshInterval < deltaTime) {
        m_fCurFPS = 1 / deltaTime;
    } else {
        ++m_nFrameCount;
        m_fDeltaTime += deltaTime;
        if (m_fDeltaTime < RefreshInterval) return;
        // Divides by the time really summed, not the nominal interval: 30 frames in 0.51 s give
        // about 58.8. With an interval of 0.5, the spare 0.01 s then carries over.
        m_fCurFPS = static_cast<float>(std::exchange(m_nFrameCount, 0)) / m_fDeltaTime;
        m_fDeltaTime -= RefreshInterval;
    }
    DoAction();
}

}  // namespace rivod
