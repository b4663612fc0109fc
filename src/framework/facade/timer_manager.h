#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade/manager.h"

namespace rivod::HostFramework {

class ITimerBehaviour {
public:
    virtual ~ITimerBehaviour() = default;
    virtual void TimerUpdate() = 0;
};

struct TimerInfo {
    std::string className;
    std::shared_ptr<ITimerBehaviour> target;
    std::int64_t tick = 0;
    bool stop = false;
    bool deleted = false;
};

/// Calls its records once in every interval of game time, which is a second from its start on.
class TimerManager : public Manager {
public:
    float Interval() const { return m_interval; }
    void StartTimer(float interval);
    void StopTimer();

    // The last three ignore a record that is not in the list.
    void AddTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void StopTimerEvent(const std::shared_ptr<TimerInfo>& info);
    void ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info);

private:
    void OnStart() override;

    bool Holds(const std::shared_ptr<TimerInfo>& info) const;
    void Run();

    float m_interval = 0;
    engine::DelayedCallId m_repetition;
    std::vector<std::shared_ptr<TimerInfo>> m_objects;
};

}  // namespace rivod::HostFramework
