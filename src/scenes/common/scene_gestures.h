#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "framework/touch/tap_loom.h"

namespace rivod {

/// A recognizer that is registered with the touch hub from Start to Stop, or to the end of this.
template <class Recognizer>
class SceneGesture {
public:
    SceneGesture() = default;
    SceneGesture(const SceneGesture&) = delete;
    SceneGesture& operator=(const SceneGesture&) = delete;
    ~SceneGesture() { Stop(); }

    /// Replaces the recognizer by a new one, for the caller to subscribe to.
    template <class... Arguments>
    Recognizer& Start(Arguments... arguments) {
        Stop();
        m_recognizer = std::make_shared<Recognizer>(arguments...);
        TapLoom::addGestureRecognizer(m_recognizer);
        return *m_recognizer;
    }

    void Stop() {
        if (m_recognizer) TapLoom::removeGestureRecognizer(std::exchange(m_recognizer, nullptr));
    }

    explicit operator bool() const { return m_recognizer != nullptr; }
    /// Throws Error while stopped.
    Recognizer* operator->() const { return &base::Require(m_recognizer); }

private:
    std::shared_ptr<Recognizer> m_recognizer;
};

/// The limits of a tap in the walkable scenes: seconds and centimetres.
inline constexpr float kSceneTapMaxDuration = 0.5f;
inline constexpr float kSceneTapMaxMovement = 5;

/// A frame that no touch on the screen falls outside.
TLRect WholeScreenFrame();

/// Applies the client-wide click debounce: false while it runs, else it starts anew.
bool TakeClick();

/// The joystick's corner of the screen, where a tap reaches the scene through a panel that does not block.
struct PassThroughArea {
    /// Whether the tap is off the interface, or passes through it here.
    bool ReachesScene(const TLAbstractGestureRecognizer& tap) const;

    /// From the lower left corner, in fractions of the screen.
    engine::Vector2 size{0.4f, 0.8f};
};

/// Watches the whole screen for a touch that strays from where it began. Moves during the click debounce are ignored.
class TouchDrag {
public:
    /// `onDrag` gets the touch's first position at every move beyond the threshold. Moves are ignored while
    /// `isAccepted`, when given, says false. Both may capture the owner of this.
    void Start(base::Action<engine::Vector2> onDrag, std::function<bool()> isAccepted = {});
    void Stop();

    /// From the first move beyond the threshold to the end of the touch.
    bool IsDragging() const { return m_isDragging; }
    /// Until the next such move.
    void EndDragging() { m_isDragging = false; }

    /// In pixels.
    float threshold = 1;

private:
    void OnMove(engine::Vector2 position);
    void OnEnd();

    SceneGesture<TLTouchPadRecognizer> m_pad;
    base::Action<engine::Vector2> m_onDrag;
    std::function<bool()> m_isAccepted;
    std::optional<engine::Vector2> m_start;
    bool m_isDragging = false;
};

}  // namespace rivod
