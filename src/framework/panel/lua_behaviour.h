#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "framework/facade/manager.h"
#include "script/values.h"

namespace rivod {
class DelayLuaFun;
}

namespace rivod::HostFramework {

/// The bridge between a panel and the Lua module of its object's name, whose Awake, Start and OnDestroy it calls. It
/// binds functions to the panel's controls and owns them. A binding replaces the control's earlier ones; one without
/// a control or a function changes nothing.
class LuaBehaviour : public View {
public:
    using Control = engine::Handle<engine::SceneObject>;
    using ControlAction = base::Action<Control>;

    /// A click or toggle function gets ([self,] control [, data] [, isOn]).
    struct Click {
        ScriptFunctionRef function;
        /// Each is passed when it is present, as nil for no table.
        std::optional<ScriptTableRef> self;
        std::optional<ScriptTableRef> data;
        /// Whether the click debounce applies.
        bool useInterval = true;
    };

    /// Each function gets (control [, data]).
    struct LongClick {
        float delay = 1;
        /// When present, the long press repeats at this interval and there is no short click.
        std::optional<float> interval;
        ScriptFunctionRef onLong;
        ScriptFunctionRef onShort;
        /// When present these events are listened to, and raise AfterTrigger, even without a function.
        std::optional<ScriptFunctionRef> onDown;
        std::optional<ScriptFunctionRef> onUp;
        std::optional<ScriptTableRef> data;
        /// Whether the click debounce applies to the short click.
        bool enableDelay = true;
    };

    /// For host code: replaces the button's run-time listeners by `action` and the click sound. No debounce.
    void AddClick(Control control, ControlAction action);
    /// Binds the control's button or, failing one, its toggle.
    void AddClick(Control control, Click click);
    void AddLongClick(Control control, LongClick click);
    /// The function gets (control, value) from the control's slider.
    void AddValueChange(Control control, ScriptFunctionRef function);

    /// Removes the click, toggle and long-press bindings.
    void RemoveClick(Control control);
    void RemoveValueChange(Control control);
    /// Releases every script binding.
    void ClearClick();

    /// Called with the control after every handled event.
    ControlAction AfterTrigger;

private:
    struct Binding;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    std::shared_ptr<Binding> NewBinding(Control control);

    std::unordered_map<Control, std::shared_ptr<Binding>> m_clicks;
    std::unordered_map<Control, std::shared_ptr<Binding>> m_valueChanges;
};

}  // namespace rivod::HostFramework
