#pragma once

#include "base/log.h"
#include "script/values.h"

namespace rivod {

/// The most item objects that a widget keeps at a time, whatever a script asks for.
inline constexpr int kMaxItemObjects = 2000;
/// The most records that a list keeps, for the lists that need one for each entry.
inline constexpr int kMaxListRecords = 1'000'000;

/// Calls a script's function, if it is set. An error is logged, so that one bad row does not cost the rest of a list.
template <class... Arguments>
void Notify(const ScriptFunctionRef& function, const Arguments&... arguments) {
    base::Guarded([&] { function.CallIfSet(arguments...); });
}

/// Has an item filled by the host's delegate and then by the script's function, which gets `self` first.
template <class HostDelegate, class Self, class... Arguments>
void FillItem(const HostDelegate& host, const ScriptFunctionRef& function, const Self& self,
              const Arguments&... arguments) {
    base::Guarded([&] {
        host(arguments...);
        function.CallIfSet(self, arguments...);
    });
}

/// Counts the walks over a list's items. A callback may change the list, which then walks it anew: the walk that
/// made the call sees that it is no longer the latest, and gives up.
class PassCounter {
public:
    unsigned Begin() { return ++m_latest; }
    bool IsLatest(unsigned pass) const { return pass == m_latest; }

private:
    unsigned m_latest = 0;
};

}  // namespace rivod
