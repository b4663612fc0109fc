#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace rivod::engine {
class SceneObject;
}

namespace rivod {

/// One finger as the hub keeps it. A cancelled touch reads as ended.
struct TLTouch {
    int fingerId = 0;
    engine::Vector2 position;
    engine::Vector2 startPosition;
    engine::Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 0;
    engine::TouchPhase phase = engine::TouchPhase::Ended;
};

/// A rectangle of the screen, in pixels from the lower left corner.
struct TLRect {
    /// Takes the units of the hub's design resolution, 320 by 180.
    TLRect(float x, float y, float width, float height);

    engine::Vector2 center() const { return {x + width / 2, y + height / 2}; }
    /// Edges included.
    bool contains(engine::Vector2 point) const;

    float x;
    float y;
    float width;
    float height;
};

enum class TLGestureRecognizerState { Possible, Began, FailedOrEnded, RecognizedAndStillRecognizing, Recognized };

/// Follows touches until they make a gesture. Make one with make_shared and hand it to TapLoom::addGestureRecognizer.
class TLAbstractGestureRecognizer {
public:
    using Touches = std::vector<const TLTouch*>;

    virtual ~TLAbstractGestureRecognizer() = default;

    /// Names a panel that never counts as blocking, for every recognizer.
    static void AddExcludeUIModuleList(const std::string& moduleName);

    /// The middle of the tracked touches; zero when there are none.
    engine::Vector2 touchLocation() const;
    TLGestureRecognizerState state() const { return m_state; }
    /// Raises the recognized event for the two recognized states, and starts afresh after a final one.
    void setState(TLGestureRecognizerState state);
    std::string ToString() const;

    bool enabled = true;
    /// Touches that begin outside it are not offered.
    std::optional<TLRect> boundaryFrame;
    /// Higher ones come first, and one above 0 swallows the starting touches that it accepts. Set it before adding.
    std::uint32_t zIndex = 0;
    /// Reports resting touches as moves.
    bool MoveIsCheckStationary = false;

    /// Whether a finger was over the interface when the last touch began.
    bool isOnUI = false;
    /// What blocked then: the selected object, or else the topmost hit unless its panel is excluded.
    engine::Handle<engine::SceneObject> isOnUI_Obj;

protected:
    bool IsTracking(const TLTouch* touch) const;
    void StopTrackingEnded(const Touches& touches);
    void Fail() { setState(TLGestureRecognizerState::FailedOrEnded); }

    Touches m_trackingTouches;
    /// Offers every live touch to touchesMoved and touchesEnded, tracked or not.
    bool m_alwaysSendTouchesMoved = false;

private:
    friend class TapLoom;

    virtual std::string_view ClassName() const = 0;
    /// Gets every live touch; true accepts those that begin.
    virtual bool touchesBegan(const Touches&) { return false; }
    virtual void touchesMoved(const Touches&) {}
    virtual void touchesEnded(const Touches&) {}
    virtual void fireRecognizedEvent() = 0;

    void recognizeTouches(Touches& touches);
    bool CollectSubset(const Touches& touches);
    void CheckIsInUI();
    void reset();

    TLGestureRecognizerState m_state = TLGestureRecognizerState::Possible;
    Touches m_subset;
};

}  // namespace rivod
