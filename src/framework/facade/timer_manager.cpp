/*
 * Runs one repeating call that passes over a list of shared records and updates each one that is
 * neither stopped nor deleted. Adding, stopping and resuming take effect directly on the list or
 * its flags, while removal only marks a record, and the end of the next pass erases it.
 */
#include "framework/facade/timer_manager.h"

#include "base/log.h"
#include "framework/app_const.h"

namespace rivod::HostFramework {

RIVOD_COMPONENT(TimerManager, "HostFramework.TimerManager");

void TimerManager::OnStart() {
    StartTimer(AppConst::TimerInterval);
}

void TimerManager::StartTimer(float interval) {
    // The old repetition is cancelled first; otherwise two would run and update each record twice
    // per interval.
    StopTimer();
    m_interval = interval;
    m_repetition = CallLater(0, engine::Bind(this, &TimerManager::Run), interval);
}

void TimerManager::StopTimer() {
    CancelCall(std::exchange(m_repetition, {}));
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (info && !Holds(info)) m_objects.push_back(info);
}

void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (Holds(info)) info->deleted = true;
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (Holds(info)) info->stop = true;
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    if (Holds(info)) info->stop = false;
}

bool TimerManager::Holds(const std::shared_ptr<TimerInfo>& info) const {
    return std::ranges::find(m_objects, info) != m_objects.end();
}

void TimerManager::Run() {
    // An index and a fresh size are used because an update may add records and reallocate the
    // vector; those added are reached in the same pass.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const std::shared_ptr<TimerInfo> info = m_objects[i];
        if (info->stop || info->deleted) continue;
        base::Guarded([&] { base::Require(info->target).TimerUpdate(); });
        // Counted even when the guarded update failed, so `tick` is the number of attempts.
        ++info->tick;
    }
    std::erase_if(m_objects, [](const auto& info) { return info->deleted; });
}

}  // namespace rivod::HostFramework
