#include "engine/input/keys.h"

#include <utility>

#include "base/strings.h"

namespace rivod::engine {
namespace {

using enum KeyCode;

// clang-format off
constexpr std::pair<std::string_view, KeyCode> kNamedKeys[] = {
    {"backspace", Backspace}, {"tab", Tab}, {"return", Return}, {"enter", Return}, {"escape", Escape},
    {"back", Escape}, {"space", Space}, {"delete", Delete}, {"insert", Insert}, {"home", Home}, {"end", End},
    {"pageup", PageUp}, {"pagedown", PageDown},
    {"leftarrow", LeftArrow}, {"rightarrow", RightArrow}, {"uparrow", UpArrow}, {"downarrow", DownArrow},
    {"left", LeftArrow}, {"right", RightArrow}, {"up", UpArrow}, {"down", DownArrow},
    {"leftshift", LeftShift}, {"rightshift", RightShift}, {"leftcontrol", LeftControl},
    {"rightcontrol", RightControl}, {"leftalt", LeftAlt}, {"rightalt", RightAlt},
    {"shift", LeftShift}, {"control", LeftControl}, {"ctrl", LeftControl}, {"alt", LeftAlt},
    {"keypadenter", KeypadEnter}, {"keypadplus", KeypadPlus}, {"keypadminus", KeypadMinus}};
// clang-format on

struct NumberedKeys {
    std::string_view prefix;
    KeyCode first;
    int firstNumber;
    int count;
};
constexpr NumberedKeys kNumberedKeys[] = {
    {"", Alpha0, 0, 10}, {"alpha", Alpha0, 0, 10}, {"keypad", Keypad0, 0, 10}, {"f", F1, 1, 12}};

}  // namespace

KeyCode KeyByName(std::string_view name) {
    const std::string lower = base::ToLower(name);
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return KeyAfter(A, lower[0] - 'a');
    for (const auto& [known, key] : kNamedKeys) {
        if (known == lower) return key;
    }
    for (const NumberedKeys& run : kNumberedKeys) {
        for (int i = 0; i < run.count; ++i) {
            if (lower == std::string(run.prefix) + std::to_string(run.firstNumber + i)) return KeyAfter(run.first, i);
        }
    }
    return None;
}

}  // namespace rivod::engine
