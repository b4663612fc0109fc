/*
 * Owns the SDL window and its OpenGL ES context, and converts between window points, drawable
 * pixels and screen pixels. Open starts SDL video, on a display or off screen, and keeps the
 * result in the WindowState service. Sizes come from Measure, which asks SDL about a visible
 * window and otherwise returns the screen's native resolution, so the conversions also work
 * without a window. ToScreen and FromScreen both build on PictureArea, which fits the screen into
 * the drawable.
 */
#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "base/error.h"
#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"

namespace rivod::engine {
namespace {

constexpr const char* kOffScreenDriver = "offscreen";
constexpr int kSmallestSide = 160;

struct WindowState {
    ~WindowState() { Close(); }

    // The context goes before its window, and both before the video subsystem. Members are reset
    // as they are released, so the destructor can run this again after a failed Open.
    void Close() {
        if (context) SDL_GL_DeleteContext(std::exchange(context, nullptr));
        if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
        if (std::exchange(videoStarted, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool videoStarted = false;
    bool offScreen = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// A variable that is set but empty counts as missing.
bool HasDisplay() {
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    });
}

bool StartVideo(bool offScreen) {
    if (!offScreen && HasDisplay()) {
        // An earlier off-screen start may have left its driver override, which would keep SDL from
        // choosing the display's driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        base::LogWarning("The display can't be used ({0}): drawing off screen", SDL_GetError());
    }
    // Nobody may be reading the quit event that SDL would turn a signal into.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // At normal priority the hint would lose to an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffScreenDriver, SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool Create(WindowState& state, const WindowOptions& options) {
    state.videoStarted = StartVideo(options.offScreen);
    if (!state.videoStarted) return false;
    // The running driver decides, not the option: StartVideo may have fallen back, or
    // SDL_VIDEODRIVER may name this driver.
    state.offScreen = std::string_view(SDL_GetCurrentVideoDriver()) == kOffScreenDriver;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // The window only ever gets a copy of the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    state.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         Clamp(options.width, 1, Screen::kMaxSize), Clamp(options.height, 1, Screen::kMaxSize),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state.window) state.context = SDL_GL_CreateContext(state.window);
    return state.context != nullptr;
}

// The result is at least 1 each way, because callers divide by it.
Vector2 Measure(void (*get)(SDL_Window*, int*, int*)) {
    int width = Screen::NativeResolution().width;
    int height = Screen::NativeResolution().height;
    if (Window::IsOpen() && !Window::IsOffScreen()) get(Service<WindowState>().window, &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Vector2 Divide(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}

Vector2 PixelsPerPoint() {
    return Divide(Measure(SDL_GL_GetDrawableSize), Window::Size());
}

}  // namespace

void Window::Open(const WindowOptions& options) {
    if (IsOpen()) throw base::Error("The window is open already");
    WindowState& state = Service<WindowState>();
    if (!Create(state, options)) {
        // Copied before Close, whose SDL calls may change the message.
        const std::string reason = SDL_GetError();
        state.Close();
        throw base::Error("OpenGL ES 3.0 is needed, and it is not available: {0}", reason);
    }
    // Off screen, Measure returns the native resolution, so that must come from the options;
    // HandleResize would only write back what it read.
    if (state.offScreen) {
        Screen::SetNativeResolution(options.width, options.height);
        return;
    }
    SDL_SetWindowMinimumSize(state.window, kSmallestSide, kSmallestSide);
    SDL_GL_SetSwapInterval(1);
    HandleResize();
}

bool Window::IsOpen() {
    const WindowState* state = FindService<WindowState>();
    return state && state->context;
}

bool Window::IsOffScreen() {
    return IsOpen() && Service<WindowState>().offScreen;
}

void Window::HandleResize() {
    const Vector2 pixels = Measure(SDL_GL_GetDrawableSize);
    Screen::SetNativeResolution(RoundToInt(pixels.x), RoundToInt(pixels.y));
}

// Flips y, converts to pixels, then takes off the bars. If 1000 by 1000 points are as many pixels
// and the screen is 1000 by 500, the picture starts at pixel (0, 250), so point (0, 750) gives
// screen y 0. Points on a bar fall outside the screen.
Vector2 Window::ToScreen(Vector2 windowPoint) {
    const Rect area = PictureArea();
    const Vector2 pixel = Vector2::Scale({windowPoint.x, Size().y - windowPoint.y}, PixelsPerPoint());
    return Vector2::Scale(pixel - area.Position(), Divide(Screen::Size(), area.Size()));
}

Vector2 Window::FromScreen(Vector2 screenPoint) {
    const Rect area = PictureArea();
    const Vector2 pixel = area.Position() + Vector2::Scale(screenPoint, Divide(area.Size(), Screen::Size()));
    const Vector2 point = Divide(pixel, PixelsPerPoint());
    return {point.x, Size().y - point.y};
}

Vector2 Window::Size() {
    return Measure(SDL_GetWindowSize);
}

Rect Window::PictureArea() {
    const Vector2 room = Measure(SDL_GL_GetDrawableSize);
    const Vector2 scales = Divide(room, Screen::Size());
    // The smaller scale lets the whole picture fit. The tolerance below is 0.5 percent of the
    // room's diagonal, about 11 pixels at 1920 by 1080; within it the picture is stretched to fill
    // the room.
    Vector2 size = Screen::Size() * std::min(scales.x, scales.y);
    // A scaled resolution is rounded to whole pixels, which must not show as a thin bar.
    if ((room - size).Length() < room.Length() * 0.005f) size = room;
    return {(room - size) / 2, size};
}

void Window::Swap() {
    if (IsOpen()) SDL_GL_SwapWindow(Service<WindowState>().window);
}

std::string Window::GraphicsName() {
    const GLubyte* name = IsOpen() ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace rivod::engine
