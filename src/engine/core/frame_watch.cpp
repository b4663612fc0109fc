#include "engine/core/frame_watch.h"

#include <algorithm>

#include "base/format.h"
#include "engine/core/process_memory.h"
#include "engine/core/time.h"

namespace rivod::engine {
namespace {

/// What a frame of the host may take beyond its frame rate's period without work: the window's events, the clock.
constexpr double kPaceSlack = 0.1;

}  // namespace

bool FrameWatch::NearCeiling() {
    const std::size_t ceiling = ProcessMemory::Ceiling();
    return ceiling > 0 && ProcessMemory::Estimate() > ceiling - ceiling / 8;
}

void FrameWatch::Restart() {
    m_slowFor = 0;
    m_nearSince = -1;
    m_refusedFrames = 0;
    m_refusalsSeen = s_refusals.load(std::memory_order_relaxed);
}

FrameWatch::Stop FrameWatch::Look(double excused) {
    const double span = m_settings.seconds;
    const std::uint64_t refusals = s_refusals.load(std::memory_order_relaxed);
    const bool refused = std::exchange(m_refusalsSeen, refusals) != refusals;
    if (!(span > 0)) return {};

    // The host waits out what is left of a frame's period at the frame rate, which is no work; a frame that outlasts
    // the period by more than the host's own moment is work throughout.
    const int rate = Time::TargetFrameRate();
    const double period = rate > 0 ? 1.0 / rate : 0.0;
    const double spent = std::max(Time::UnscaledDelta() - excused, 0.0);
    if (m_settings.slowFrameSeconds > 0 && spent > m_settings.slowFrameSeconds && spent > period + kPaceSlack) {
        m_slowFor += spent;
        if (m_slowFor >= span) {
            return {base::Format("the client's frames took longer than {0} s each for {1:0} s in a row",
                                 m_settings.slowFrameSeconds, m_slowFor)};
        }
    } else {
        m_slowFor = 0;
    }

    if (!NearCeiling()) {
        m_nearSince = -1;
        m_refusedFrames = 0;
        return {};
    }
    const double now = Time::Realtime();
    if (m_nearSince < 0) m_nearSince = now;
    if (!refused) return {};
    // One refusal may be a game asking once for too much; work refused again and again, all the while the process
    // stays where the ceiling leaves it no room, is a client kept from working.
    ++m_refusedFrames;
    if (m_refusedFrames < 2 || now - m_nearSince < span) return {};
    return {base::Format("they held the process within an eighth of its memory ceiling for {0:0} s while work kept "
                         "being refused there",
                         now - m_nearSince),
            true};
}

}  // namespace rivod::engine
