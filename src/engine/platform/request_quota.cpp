#include "engine/platform/request_quota.h"

#include "base/error.h"
#include "base/format.h"
#include "engine/core/runtime.h"

namespace rivod::engine {

std::shared_ptr<void> Quota::Take() {
    if (Out() >= m_most) throw base::Error(m_refusal);
    auto ticket = std::make_shared<char>();
    m_tickets.push_back(ticket);
    return ticket;
}

int Quota::Out() {
    std::erase_if(m_tickets, [](const std::weak_ptr<void>& ticket) { return ticket.expired(); });
    return static_cast<int>(m_tickets.size());
}

ScriptRequests::ScriptRequests()
    : Quota(kMost, base::Format("too many requests: scripts may have {0} running at once", kMost)) {}

std::shared_ptr<void> TakeScriptRequest() {
    return Service<ScriptRequests>().Take();
}

}  // namespace rivod::engine
