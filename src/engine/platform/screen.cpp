#include "engine/platform/screen.h"

#include "base/log.h"
#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

struct ScreenState {
    Resolution native{1334, 750};
    Resolution current = native;
    /// The resolution's part of the native size, kept apart so that many resizes add up no rounding.
    Vector2 share{1, 1};
    base::Action<> resized;
};

bool CheckSize(int width, int height) {
    if (width >= 1 && height >= 1 && width <= Screen::kMaxSize && height <= Screen::kMaxSize) return true;
    base::LogError("The screen can't be {0} x {1}", width, height);
    return false;
}

void Resize(int width, int height) {
    ScreenState& state = Service<ScreenState>();
    const Resolution next{Clamp(width, 1, Screen::kMaxSize), Clamp(height, 1, Screen::kMaxSize)};
    if (std::exchange(state.current, next) != next) base::Guarded(state.resized);
}

}  // namespace

Vector2 Screen::Size() {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

Resolution Screen::CurrentResolution() {
    return Service<ScreenState>().current;
}

void Screen::SetResolution(int width, int height) {
    if (!CheckSize(width, height)) return;
    ScreenState& state = Service<ScreenState>();
    state.share = {static_cast<float>(width) / state.native.width, static_cast<float>(height) / state.native.height};
    Resize(width, height);
}

Resolution Screen::NativeResolution() {
    return Service<ScreenState>().native;
}

void Screen::SetNativeResolution(int width, int height) {
    if (!CheckSize(width, height)) return;
    ScreenState& state = Service<ScreenState>();
    state.native = {width, height};
    Resize(RoundToInt(width * state.share.x), RoundToInt(height * state.share.y));
}

base::Action<>& Screen::Resized() {
    return Service<ScreenState>().resized;
}

}  // namespace rivod::engine
