/*
 * Connects script functions to buttons, toggles, sliders and long-press triggers, and passes the
 * panel's life cycle on to its Lua module. NewBinding makes each script binding, one of two maps
 * keyed by control owns it, and the control's event reaches it through a weak listener. When the
 * event fires, a Binding handler collects the arguments, calls the script and then raises the
 * panel's AfterTrigger. The host overload of AddClick works outside the maps: its action lives in
 * the button's own listener.
 */
#include "framework/panel/lua_behaviour.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/core/finite.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/sound_id.h"
#include "framework/helpers/util.h"
#include "framework/panel/delay_lua_fun.h"
#include "framework/panel/long_press_event_trigger.h"

namespace rivod::HostFramework {
namespace {

void PlayEffect(int id) {
    if (const auto audio = AudioManager::Current()) audio->Play(SoundType::SE, id);
}

void PlayButtonSound(LuaBehaviour::Control control) {
    if (const auto sound = control ? control->GetComponent<SoundID>() : nullptr) {
        PlayEffect(sound->soundID);
    } else {
        Util::CallMethod("Audio", "PressButtonSound");
    }
}

}  // namespace

/// What a script has bound to one control. Listeners hold it weakly, so dropping it releases the script's values and
/// silences them, while a handler that is running keeps it to its end.
struct LuaBehaviour::Binding : std::enable_shared_from_this<Binding> {
    // Values is deduced from the handler, so the handler's parameters must match the event: none
    // for a click, a bool for a toggle, a float for a slider. weak_from_this needs a shared owner,
    // which is why bindings come from NewBinding.
    template <class... Values>
    engine::UIAction<Values...> Listener(void (Binding::*handler)(Values...)) {
        return [weak = weak_from_this(), handler](Values... values) {
            if (const auto binding = weak.lock()) (*binding.*handler)(values...);
        };
    }

    // Must run before a listener for OnClick, OnToggle or OnShortClick is added, since those
    // handlers use `click` without a null test.
    void SetClickFunction(ScriptFunctionRef function, bool useInterval) {
        click = DelayLuaFun::Get();
        click->Func = std::move(function);
        click->EnableDelay = useInterval;
    }

    std::vector<script::Variant> Arguments() const {
        std::vector<script::Variant> arguments;
        // The test is for presence, not for a table: a self or data given as nil still takes its
        // place and keeps the later arguments in position. Without self but with data, a toggle
        // switched on passes (control, data, true).
        if (self) arguments.emplace_back(*self);
        arguments.emplace_back(control);
        if (data) arguments.emplace_back(*data);
        return arguments;
    }

    void OnClick() {
        // A refused click ends here, with no sound, no script call and no AfterTrigger.
        if (!click->CanInvoke()) return;
        PlayButtonSound(control);
        click->Invoke(Arguments());
        CallAfterTrigger();
    }

    void OnToggle(bool isOn) {
        std::vector<script::Variant> arguments = Arguments();
        arguments.emplace_back(isOn);
        // The result of InvokeToggle decides whether the sound and AfterTrigger follow, so here
        // the sound comes after the script call, not before it as in OnClick.
        if (!click->InvokeToggle(arguments)) return;
        PlayButtonSound(control);
        CallAfterTrigger();
    }

    void OnShortClick() {
        if (!click->CanInvoke()) return;
        click->Invoke(Arguments());
        CallAfterTrigger();
    }

    void OnValueChange(float value) {
        PlayButtonSound(control);
        onValueChange.CallIfSet(control, value);
        CallAfterTrigger();
    }

    void OnLongPress() { Report(onLong); }
    void OnDown() { Report(onDown); }
    void OnUp() { Report(onUp); }

    void Report(const ScriptFunctionRef& function) const {
        // The function may be empty, as when onDown was given as nil; AfterTrigger is still
        // raised.
        if (function) function.CallList(Arguments());
        CallAfterTrigger();
    }

    void CallAfterTrigger() const {
        // The script that has just run may have destroyed the panel, so the handle is tested
        // again.
        if (panel) panel->AfterTrigger(control);
    }

    engine::Handle<LuaBehaviour> panel;
    Control control;
    std::optional<ScriptTableRef> self;
    std::optional<ScriptTableRef> data;
    std::shared_ptr<DelayLuaFun> click;
    ScriptFunctionRef onLong;
    ScriptFunctionRef onDown;
    ScriptFunctionRef onUp;
    ScriptFunctionRef onValueChange;
};

RIVOD_COMPONENT(LuaBehaviour, "HostFramework.LuaBehaviour");

void LuaBehaviour::OnCreate() {
    // Name() is read anew for each life-cycle call, so renaming the object in between would send
    // the later calls to another module.
    Util::CallMethod(Name(), "Awake", Object());
}

void LuaBehaviour::OnStart() {
    Util::CallMethod(Name(), "Start");
}

void LuaBehaviour::OnDestroy() {
    // The script's OnDestroy runs first, while the bindings and AfterTrigger are still in place.
    Util::CallMethod(Name(), "OnDestroy");
    ClearClick();
    AfterTrigger = nullptr;
}

void LuaBehaviour::AddClick(Control control, ControlAction action) {
    const auto button = control && action ? control->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([panel = engine::Handle<LuaBehaviour>(this), control, action = std::move(action)] {
        action(control);
        // The action may have destroyed the control or the panel, so both handles are tested after
        // it.
        if (control) {
            const auto sound = control->GetComponent<SoundID>();
            PlayEffect(sound ? sound->soundID : kDefaultClickSound);
        }
        if (panel) panel->AfterTrigger(control);
    });
}

void LuaBehaviour::AddClick(Control control, Click click) {
    // This test precedes RemoveClick, so a rejected call leaves the earlier binding working.
    if (!control || !click.function) return;
    RemoveClick(control);
    // The map holds the lasting reference. A control with neither button nor toggle still gets an
    // entry, which keeps the script's values until it is removed.
    const auto binding = m_clicks[control] = NewBinding(control);
    binding->self = std::move(click.self);
    binding->data = std::move(click.data);
    binding->SetClickFunction(std::move(click.function), click.useInterval);

    if (const auto button = control->GetComponent<engine::Button>()) {
        button->onClick.AddListener(binding->Listener(&Binding::OnClick));
    } else if (const auto toggle = control->GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.AddListener(binding->Listener(&Binding::OnToggle));
    }
}

void LuaBehaviour::AddLongClick(Control control, LongClick click) {
    // Absent and nil both become an empty function here, so a call whose only content is a nil
    // onDown is rejected below. The optionals themselves decide at the end whether the events are
    // listened to.
    const ScriptFunctionRef onDown = click.onDown.value_or(nullptr);
    const ScriptFunctionRef onUp = click.onUp.value_or(nullptr);
    if (!control || !(click.onLong || click.onShort || onDown || onUp)) return;
    RemoveClick(control);
    const auto binding = m_clicks[control] = NewBinding(control);
    binding->data = std::move(click.data);
    binding->onLong = std::move(click.onLong);
    binding->onDown = onDown;
    binding->onUp = onUp;

    const auto trigger = control->GetOrAddComponent<LongPressEventTrigger>();
    // The trigger may remain from an earlier binding. If the delay is refused, it keeps the
    // TimeDelay it had.
    if (engine::AcceptsFinite(trigger->Name(), "long press delay", click.delay)) trigger->TimeDelay = click.delay;
    // Written on each call, so a binding without an interval switches off the repetition that an
    // earlier one set.
    trigger->IsRepeat = click.interval.has_value();
    if (click.interval && engine::AcceptsFinite(trigger->Name(), "long press interval", *click.interval)) {
        trigger->TimeInterval = *click.interval;
    }
    trigger->OnLongPress.AddListener(binding->Listener(&Binding::OnLongPress));
    if (click.onShort) {
        binding->SetClickFunction(std::move(click.onShort), click.enableDelay);
        trigger->OnPress.AddListener(binding->Listener(&Binding::OnShortClick));
    }
    if (click.onDown) trigger->OnDown.AddListener(binding->Listener(&Binding::OnDown));
    if (click.onUp) trigger->OnUp.AddListener(binding->Listener(&Binding::OnUp));
}

void LuaBehaviour::AddValueChange(Control control, ScriptFunctionRef function) {
    if (!control || !function) return;
    RemoveValueChange(control);
    // Kept apart from m_clicks, so RemoveClick on the same control leaves the value binding alone.
    const auto binding = m_valueChanges[control] = NewBinding(control);
    binding->onValueChange = std::move(function);
    if (const auto slider = control->GetComponent<engine::Slider>()) {
        slider->onValueChanged.AddListener(binding->Listener(&Binding::OnValueChange));
    }
}

void LuaBehaviour::RemoveClick(Control control) {
    // The erase comes before the null test, so it also runs for a control that no longer exists.
    m_clicks.erase(control);
    if (!control) return;
    if (const auto button = control->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
    } else if (const auto toggle = control->GetComponent<engine::Toggle>()) {
        toggle->onValueChanged.RemoveAllListeners();
    }
    if (const auto trigger = control->GetComponent<LongPressEventTrigger>()) {
        // The trigger component itself stays on the control with its timing; only its listeners
        // go.
        for (auto* event : {&trigger->OnLongPress, &trigger->OnDown, &trigger->OnPress, &trigger->OnUp}) {
            event->RemoveAllListeners();
        }
    }
}

void LuaBehaviour::RemoveValueChange(Control control) {
    m_valueChanges.erase(control);
    if (const auto slider = control ? control->GetComponent<engine::Slider>() : nullptr) {
        slider->onValueChanged.RemoveAllListeners();
    }
}

void LuaBehaviour::ClearClick() {
    // The controls' events are not touched. Their listeners stay attached, but find their weak
    // binding expired and do nothing.
    m_clicks.clear();
    m_valueChanges.clear();
}

std::shared_ptr<LuaBehaviour::Binding> LuaBehaviour::NewBinding(Control control) {
    const auto binding = std::make_shared<Binding>();
    binding->panel = this;
    binding->control = control;
    return binding;
}

}  // namespace rivod::HostFramework
