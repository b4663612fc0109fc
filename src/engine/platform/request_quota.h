#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rivod::engine {

/// How many of something one party may have running at once. Each counts by a ticket, from Take until its last copy
/// goes.
class Quota {
public:
    Quota(int most, std::string refusal) : m_most(most), m_refusal(std::move(refusal)) {}

    /// Throws Error with the refusal when `most` tickets are out.
    std::shared_ptr<void> Take();
    int Out();

private:
    int m_most;
    std::string m_refusal;
    std::vector<std::weak_ptr<void>> m_tickets;
};

/// The requests and transfers that scripts start, each of which holds a connection, to a host of the script's choice,
/// while it runs. On the main thread.
struct ScriptRequests : Quota {
    static constexpr int kMost = 32;
    ScriptRequests();
};

/// A ticket of the scripts' quota. Throws Error when scripts already have kMost requests running.
std::shared_ptr<void> TakeScriptRequest();

}  // namespace rivod::engine
