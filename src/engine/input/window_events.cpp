#include "engine/input/window_events.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_queue.h"
#include "engine/platform/window.h"

namespace rivod::engine {
namespace {

KeyCode KeyOf(SDL_Keycode key) {
    using enum KeyCode;
    if (key >= SDLK_a && key <= SDLK_z) return KeyAfter(A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return KeyAfter(Alpha0, key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyAfter(Keypad1, key - SDLK_KP_1);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyAfter(F1, key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE: return Backspace;
        case SDLK_TAB: return Tab;
        case SDLK_RETURN: return Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Escape;
        case SDLK_SPACE: return Space;
        case SDLK_DELETE: return Delete;
        case SDLK_INSERT: return Insert;
        case SDLK_HOME: return Home;
        case SDLK_END: return End;
        case SDLK_PAGEUP: return PageUp;
        case SDLK_PAGEDOWN: return PageDown;
        case SDLK_LEFT: return LeftArrow;
        case SDLK_RIGHT: return RightArrow;
        case SDLK_UP: return UpArrow;
        case SDLK_DOWN: return DownArrow;
        case SDLK_LSHIFT: return LeftShift;
        case SDLK_RSHIFT: return RightShift;
        case SDLK_LCTRL: return LeftControl;
        case SDLK_RCTRL: return RightControl;
        case SDLK_LALT: return LeftAlt;
        case SDLK_RALT: return RightAlt;
        case SDLK_KP_0: return Keypad0;
        case SDLK_KP_ENTER: return KeypadEnter;
        case SDLK_KP_PLUS: return KeypadPlus;
        case SDLK_KP_MINUS: return KeypadMinus;
        default: return None;
    }
}

/// -1 for a button that the engine does not know.
int ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

Vector2 MousePoint(int x, int y) {
    return Window::ToScreen({static_cast<float>(x), static_cast<float>(y)});
}

using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

/// The window's side of the input. It is made once the window is open, and so ends before it.
class WindowEventPump {
public:
    WindowEventPump() {
        // The queue makes fingers of the mouse itself, and a mouse of finger 0.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_StopTextInput();
        OpenAccelerometer();
    }
    ~WindowEventPump() {
        if (m_accelerometer) SDL_SensorClose(m_accelerometer);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    WindowEventPump(const WindowEventPump&) = delete;
    WindowEventPump& operator=(const WindowEventPump&) = delete;

    void Pump() {
        FollowCaret();
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) Handle(event);
    }

private:
    void OpenAccelerometer() {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
        for (int i = 0; i < SDL_NumSensors() && !m_accelerometer; ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) m_accelerometer = SDL_SensorOpen(i);
        }
    }

    void FollowCaret() {
        const std::optional<Rect> caret = m_queue.State().caret;
        if (caret == m_caret) return;
        if (!caret) {
            SDL_StopTextInput();
        } else {
            const Vector2 upperLeft = Window::FromScreen({caret->XMin(), caret->YMax()});
            const Vector2 size = Window::FromScreen({caret->XMax(), caret->YMin()}) - upperLeft;
            const SDL_Rect area{RoundToInt(upperLeft.x), RoundToInt(upperLeft.y), CeilToInt(size.x), CeilToInt(size.y)};
            SDL_SetTextInputRect(&area);
            if (!m_caret) SDL_StartTextInput();
        }
        m_caret = caret;
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: Runtime::Current().RequestQuit(); break;
            case SDL_WINDOWEVENT: HandleWindow(event.window); break;
            case SDL_MOUSEMOTION: m_queue.MouseMove(MousePoint(event.motion.x, event.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                m_queue.MouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                    MousePoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL: m_queue.MouseWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleFinger(event.tfinger); break;
            case SDL_KEYDOWN: m_queue.KeyDown(KeyOf(event.key.keysym.sym)); break;
            case SDL_KEYUP: m_queue.KeyUp(KeyOf(event.key.keysym.sym)); break;
            case SDL_TEXTINPUT: m_queue.Type(event.text.text); break;
            case SDL_TEXTEDITING: m_queue.Compose(event.edit.text); break;
            case SDL_TEXTEDITING_EXT: m_queue.Compose(SdlText(event.editExt.text, &SDL_free).get()); break;
            case SDL_SENSORUPDATE: HandleSensor(event.sensor); break;
            default: break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE: Runtime::Current().RequestQuit(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: Window::HandleResize(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: m_queue.ReleaseAll(); break;
            case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: SetMinimised(false); break;
            default: break;
        }
    }

    /// A window is also "restored" from being maximised, which must not end a pause that it did not cause.
    void SetMinimised(bool minimised) {
        if (std::exchange(m_minimised, minimised) == minimised) return;
        if (minimised) m_queue.ReleaseAll();
        Runtime::Current().SetPaused(minimised);
    }

    void HandleFinger(const SDL_TouchFingerEvent& event) {
        const Vector2 position = Window::ToScreen(Vector2::Scale({event.x, event.y}, Window::Size()));
        switch (event.type) {
            case SDL_FINGERDOWN: m_queue.TouchDown(event.fingerId, position); break;
            case SDL_FINGERUP: m_queue.TouchUp(event.fingerId, position); break;
            default: m_queue.TouchMove(event.fingerId, position); break;
        }
    }

    /// The sensor feels the push that holds the device up; the engine reports the way in which gravity pulls.
    void HandleSensor(const SDL_SensorEvent& event) {
        if (Runtime::Current().IsPaused()) return;
        m_queue.SetAcceleration(Vector3(event.data[0], event.data[1], event.data[2]) / -SDL_STANDARD_GRAVITY);
    }

    InputQueue& m_queue = Service<InputQueue>();
    SDL_Sensor* m_accelerometer = nullptr;
    std::optional<Rect> m_caret;
    bool m_minimised = false;
};

}  // namespace

void PumpWindowEvents() {
    if (Window::IsOpen()) Service<WindowEventPump>().Pump();
}

std::optional<std::string> ReadSystemClipboard() {
    if (!Window::IsOpen()) return std::nullopt;
    const SdlText text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void WriteSystemClipboard(const std::string& text) {
    if (Window::IsOpen() && SDL_SetClipboardText(text.c_str()) != 0) {
        base::LogWarning("the clipboard can't be written: {0}", SDL_GetError());
    }
}

}  // namespace rivod::engine
