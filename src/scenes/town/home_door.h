#pragma once

#include "engine/core/handle.h"
#include "framework/timer/timer_mgr.h"

namespace rivod::engine {
class Animator;
}

namespace rivod {

/// The handshake with the animator of the player's front door. Without an animator nothing happens.
class HomeDoor {
public:
    explicit HomeDoor(engine::Handle<engine::Animator> animator = {}) : m_animator(animator) {}

    /// Only a door at rest opens, and only an open one closes.
    void Open();
    void Close();
    /// Clears each request's parameter once the door has followed it.
    void Update(GameBase::TimerMgr& timers);

private:
    engine::Handle<engine::Animator> m_animator;
    bool m_isOpenPending = false;
    bool m_isClosing = false;
};

}  // namespace rivod
