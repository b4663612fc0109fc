#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/routine.h"

namespace rivod {

/// Waits for the game server's word that the player may enter, in its queue if need be, then lists the roles. That word
/// may come before the routine starts.
class ProcessGameEnter : public std::enable_shared_from_this<ProcessGameEnter> {
public:
    // In milliseconds.
    static constexpr std::uint64_t kQueueSyncInterval = 2000;
    static constexpr std::uint64_t kPannelRefreshInterval = 1000;

    static engine::Routine Start(std::shared_ptr<ProcessGameEnter> self);

    void Wait() { Advance(Status::WAIT); }
    void Queue(int waitNumber);
    void Ready() { Advance(Status::READY); }
    void Close() { Advance(Status::CANCEL); }

private:
    /// In the one order in which they can follow each other.
    enum class Status { NONE, WAIT, QUEUE, READY, CANCEL };

    void Advance(Status status) { _status = std::max(_status, status); }
    engine::Routine StartWait();
    engine::Routine StartQueue();
    void LeaveQueue();
    static void QueueInfoReq();

    Status _status = Status::NONE;
    int _wait_number = 0;
};

}  // namespace rivod
