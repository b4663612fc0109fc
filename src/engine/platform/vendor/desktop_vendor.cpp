#include "engine/platform/vendor/desktop_vendor.h"

#include "base/log.h"
#include "engine/platform/settings.h"

namespace rivod::engine {

DesktopVendor::DesktopVendor() {
    Runtime::Current().AddSystem(Phase::Input, [this] { m_due = std::exchange(m_asked, {}); });
    Runtime::Current().AddSystem(Phase::Completions, [this] {
        for (const auto& answer : std::exchange(m_due, {})) base::Guarded(answer);
    });
}

void DesktopVendor::Record(std::string_view name, base::Json::Array arguments) {
    constexpr std::size_t kMostCalls = 256;
    if (m_calls.size() == kMostCalls) m_calls.pop_front();
    // Kept as the log keeps a line: a script may hand over texts of any length, and the last calls stay in memory.
    // Each text is cut before the record is written out, which copies and escapes it.
    for (base::Json& argument : arguments) {
        if (argument.IsString() && argument.AsString().size() > base::kLongestLogLine) {
            argument = base::Json(base::CutLine(argument.AsString()));
        }
    }
    m_calls.push_back(base::CutLine(std::string(name) + base::Json(std::move(arguments)).Dump()));
    base::Log("vendor: {0}", m_calls.back());
}

DesktopVendor::Outcome DesktopVendor::NextOutcome(const std::string& action) {
    const base::Json* outcomes = CurrentSettings().raw.Find("outcomes");
    const base::Json* list = outcomes ? outcomes->Find(action) : nullptr;
    if (!list || !list->IsArray() || list->AsArray().empty()) return Outcome::Success;
    const base::Json& word = list->AsArray()[m_turns[action]++ % list->AsArray().size()];
    if (word == "success") return Outcome::Success;
    return word == "cancel" ? Outcome::Cancel : Outcome::Failure;
}

}  // namespace rivod::engine
