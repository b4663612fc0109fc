#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "engine/core/routine.h"

// The steps of the login and of the re-login. The login manager runs each one's routine, keeps the step until that has
// ended, and then reads its result.

namespace rivod {

/// A step that asks a server to let the player in.
class VerifyStep {
public:
    enum class ErrorCode { ERROR_NONE, ERROR_NETWORK, ERROR_VERIFY };

    ErrorCode errorcode = ErrorCode::ERROR_NONE;

protected:
    class Listening;

    /// A step's log line for each way in which its wait can end.
    struct Endings {
        const char* success;
        const char* refusal;
        const char* timeout;
        const char* disconnect;
    };

    /// Logs how connecting has ended; a failure is the step's result.
    bool CheckConnected(std::string_view successLine, std::string_view failureLine);
    /// `timeout` is in milliseconds. A lost connection outweighs any reply.
    engine::Routine AwaitReply(Endings endings, std::uint64_t timeout);
    void Reset() { *this = {}; }

private:
    enum class Status { NONE, VERIFIED_SUCCESS, VERIFIED_FAILED };

    void OnDisconnect() { _closed = true; }
    void OnVerified(bool verified) { _status = verified ? Status::VERIFIED_SUCCESS : Status::VERIFIED_FAILED; }

    Status _status = Status::NONE;
    bool _closed = false;
};

/// Gets a token from one of the login servers.
class ProcessLoginVerify : public VerifyStep {
public:
    static constexpr std::uint64_t kVerifyTimeout = 20'000;

    engine::Routine Start();
};

/// Takes the token to the game servers in random order, passing over those that are out of reach or full.
class ProcessGameVerify : public VerifyStep {
public:
    static constexpr std::uint64_t kVerifyTimeout = 10'000;

    engine::Routine Start();

private:
    engine::Routine Verify(std::string host, int port);
};

/// Takes the token to the same game server again, after a drop.
class ProcessGameReverify : public VerifyStep {
public:
    static constexpr std::uint64_t kVerifyTimeout = 5'000;

    engine::Routine Start();
};

/// Sends again what the server has not acknowledged.
class ProcessDataRetrans {
public:
    engine::Routine Start();

    bool Success = false;
};

/// Starts the re-login when the connection is lost.
class ProcessAutoReloginWait {
public:
    static engine::Routine Start(std::shared_ptr<ProcessAutoReloginWait> self);
    /// Ends the watch quietly.
    void Close() { _canceled = true; }

private:
    void OnDisconnect() { _closed = true; }

    bool _canceled = false;
    bool _closed = false;
};

}  // namespace rivod
