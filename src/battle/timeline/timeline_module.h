#pragma once

#include <vector>

#include "base/delegate.h"
#include "framework/game/game_module.h"

namespace rivod {

/// Ticks the timelines on every second scaled step, which is 30 times a scaled second, in the order they registered.
class TimelineModule : public GameModule {
public:
    static constexpr std::uint64_t INTERVAL = 2;

    TimelineModule();

    /// During a tick, from the next one on.
    void RegisterUpdate(const base::Action<>& update);
    /// During a tick, once that is over.
    void UnRegisterUpdate(const base::Action<>& update);

    void OnScaledFixedUpdate(std::uint64_t frame) override;

private:
    void Remove(const base::Action<>& update);

    std::vector<base::Action<>> m_updates;
    std::vector<base::Action<>> m_removals;
    /// The step of the last tick. It lives with the module, because each game manager counts its steps from 1.
    std::uint64_t m_prevFrame = 0;
    bool m_updating = false;
};

}  // namespace rivod
