#include "framework/game/script_timer.h"

#include "base/log.h"
#include "engine/core/runtime.h"

namespace rivod {
namespace {

struct SharedCallback {
    ScriptTimer::Callback onTime;
};

}  // namespace

void ScriptTimer::RegisterOnTimeCallback(Callback callback) {
    engine::Service<SharedCallback>().onTime = std::move(callback);
}

std::uint64_t ScriptTimer::Register(std::uint64_t timePoint) {
    m_timePoints.insert(timePoint);
    return timePoint;
}

std::uint64_t ScriptTimer::RegisterAfter(int delay) {
    // A point before the first frame is as overdue as that frame; it must not wrap round into the far future.
    return Register(std::max<std::int64_t>(std::int64_t{m_logicFrame} + delay, 0));
}

void ScriptTimer::Step(std::uint64_t frame) {
    if (frame - m_prevFrame < INTERVAL) return;
    m_prevFrame += INTERVAL;
    const auto now = static_cast<std::uint64_t>(++m_logicFrame);
    while (!m_timePoints.empty() && *m_timePoints.begin() <= now) {
        const std::uint64_t point = *m_timePoints.begin();
        base::Guarded([&] { engine::Service<SharedCallback>().onTime(point, m_scalable); });
        // Only now, so that a callback which registers its own point again does not loop for ever.
        m_timePoints.erase(point);
    }
}

}  // namespace rivod
