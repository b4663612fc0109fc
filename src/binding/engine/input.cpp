/*
 * Binds key codes, touches and the polling functions of Input. Key names are partly listed and
 * partly generated from runs of neighbouring enumerators, so the order of KeyCode matters to this
 * code. The Input members form a library rather than a class, so scripts call them without an
 * instance.
 */
#include "engine/input/input.h"
#include "binding/binding.h"

namespace rivod::binding {

using namespace engine;

namespace {

void BindKeys(ScriptState& state) {
    Enum<KeyCode> keys(state, "HostEngine.KeyCode");
    // Names are matched by position, from None at 0 to KeypadMinus at 24.
    keys.Values({"None",     "Backspace",   "Tab",        "Return",     "Escape",      "Space",        "Delete",
                 "Insert",   "Home",        "End",        "PageUp",     "PageDown",    "LeftArrow",    "RightArrow",
                 "UpArrow",  "DownArrow",   "LeftShift",  "RightShift", "LeftControl", "RightControl", "LeftAlt",
                 "RightAlt", "KeypadEnter", "KeypadPlus", "KeypadMinus"});
    // Stops the build if the end of the list shifts. It checks the last entry only: swapping two
    // earlier enumerators would still compile and give them each other's names.
    static_assert(static_cast<int>(KeyCode::KeypadMinus) == 24);
    // Counts on from the first key of a run, which requires the run to have no gaps: 'C' is two
    // steps after KeyCode::A.
    const auto after = [](KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); };
    for (char letter = 'A'; letter <= 'Z'; ++letter) keys.Value({&letter, 1}, after(KeyCode::A, letter - 'A'));
    for (int digit = 0; digit <= 9; ++digit) {
        keys.Value(base::Format("Alpha{0}", digit), after(KeyCode::Alpha0, digit));
        keys.Value(base::Format("Keypad{0}", digit), after(KeyCode::Keypad0, digit));
    }
    // Function keys count from one, hence the subtraction: F1 is zero steps from KeyCode::F1 and
    // F12 is eleven.
    for (int number = 1; number <= 12; ++number)
        keys.Value(base::Format("F{0}", number), after(KeyCode::F1, number - 1));
}

}  // namespace

RIVOD_BINDING(HostEngine_InputWrap) {
    BindKeys(state);
    Enum<TouchPhase>(state, "HostEngine.TouchPhase").Values({"Began", "Moved", "Stationary", "Ended", "Canceled"});
    Class<Touch>(state, "HostEngine.Touch")
        .Property<&Touch::fingerId>("fingerId")
        .Property<&Touch::phase>("phase")
        .Property<&Touch::position>("position")
        .Property<&Touch::deltaPosition>("deltaPosition")
        .Property<&Touch::tapCount>("tapCount");
    // Clipboard is the one property here that scripts can also write.
    Library(state, "HostEngine.Input")
        .Function<&Input::GetTouch>("GetTouch")
        .Function<&Input::GetMouseButton>("GetMouseButton")
        .Function<&Input::GetMouseButtonDown>("GetMouseButtonDown")
        .Function<&Input::GetMouseButtonUp>("GetMouseButtonUp")
        .Function<&Input::GetKey>("GetKey")
        .Function<&Input::GetKeyDown>("GetKeyDown")
        .Function<&Input::GetKeyUp>("GetKeyUp")
        .Property<&Input::TouchCount>("touchCount")
        .Property<&Input::MousePosition>("mousePosition")
        .Property<&Input::MouseScroll>("mouseScrollDelta")
        .Property<&Input::Acceleration>("acceleration")
        .Property<&Input::Clipboard, &Input::SetClipboard>("clipboard");
}

}  // namespace rivod::binding
