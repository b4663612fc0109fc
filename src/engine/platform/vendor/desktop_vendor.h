#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/core/port.h"

namespace rivod::engine {

/// What stands in a log line or a record in place of a secret.
inline constexpr char kMaskedSecret[] = "***";

/// What the desktop forms of the vendor services share: a record of their calls, their answers' way back to the game,
/// and the outcomes that the settings prescribe. A Service.
class DesktopVendor {
public:
    enum class Outcome { Success, Cancel, Failure };

    DesktopVendor();

    /// Keeps and logs `name[arguments]`, with the arguments as JSON. The caller leaves secrets out.
    void Record(std::string_view name, base::Json::Array arguments = {});
    /// The latest calls, oldest first.
    const std::deque<std::string>& Calls() const { return m_calls; }

    /// Runs `answer` in the next frame, once its components have started.
    void AnswerLater(std::function<void()> answer) { m_asked.push_back(std::move(answer)); }

    /// Goes round the list of this name in the setting "outcomes". Without one, everything succeeds.
    Outcome NextOutcome(const std::string& action);

private:
    std::deque<std::string> m_calls;
    std::vector<std::function<void()>> m_asked;
    std::vector<std::function<void()>> m_due;
    std::map<std::string, std::size_t> m_turns;
};

/// The implementation wired to the interface's Port, which is a Desktop unless another was wired first.
template <class Interface, class Desktop>
Interface& VendorService() {
    if (!Port<Interface>::Find()) Port<Interface>::Wire(std::make_unique<Desktop>());
    return *Port<Interface>::Find();
}

}  // namespace rivod::engine
