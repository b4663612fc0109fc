/*
 * Schedules callbacks on its own timer manager and keeps weak links by id, through which a new
 * request cancels a pending one.
 */
#include "ui/timing/delay_time_remove.h"

namespace rivod {

RIVOD_COMPONENT(DelayTimeRemove, "DelayTimeRemove");

void DelayTimeRemove::SetDelayCallBackById(float seconds, base::Action<> callback, int id) {
    // An id without a living timer has nothing to cancel.
    if (const auto pending = m_byId[id].lock()) m_timers.Clear(pending);
    m_byId[id] = Schedule(seconds, std::move(callback));
}

std::shared_ptr<GameBase::Timer> DelayTimeRemove::Schedule(float seconds, base::Action<> callback) {
    Func = std::move(callback);
    return m_timers.Wait(seconds, Func);
}

}  // namespace rivod
