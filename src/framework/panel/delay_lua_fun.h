#pragma once

#include <memory>
#include <span>

#include "script/values.h"

namespace rivod {

/// The client-wide click debounce, and the pooled record behind each click binding. It runs on scaled time.
class DelayLuaFun {
public:
    static constexpr float Interval = 0.2f;

    /// Opens the window in which debounced clicks are ignored.
    static void SetNow();
    static void ClearTime();
    static bool IsInCountDown();

    /// A record from the pool. It goes back, cleared, when the last holder lets go.
    static std::shared_ptr<DelayLuaFun> Get();

    bool CanInvoke() const { return !EnableDelay || !IsInCountDown(); }
    /// Calls the function and opens the window, unless the debounce holds the click back.
    void Invoke(std::span<const script::Variant> arguments);

    /// Toggles have a window for each record.
    bool CanInvokeToggle() const;
    /// False when the change was held back.
    bool InvokeToggle(std::span<const script::Variant> arguments);

    ScriptFunctionRef Func;
    bool EnableDelay = true;

private:
    static void Release(DelayLuaFun* record);

    float m_prevToggleTime = 0;
};

}  // namespace rivod
