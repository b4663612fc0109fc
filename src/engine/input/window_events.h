#pragma once

#include <optional>
#include <string>

namespace rivod::engine {

/// Moves the window's events into the InputQueue, pauses the runtime while the window is minimised and asks it to quit
/// when the window is closed. Does nothing without a window.
///
/// From its first call on it also runs at the start of every frame. No frames run during a pause, so the main loop
/// calls it before each step.
void PumpWindowEvents();

/// Nothing without a window.
std::optional<std::string> ReadSystemClipboard();
void WriteSystemClipboard(const std::string& text);

}  // namespace rivod::engine
