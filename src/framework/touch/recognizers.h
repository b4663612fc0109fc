#pragma once

#include "base/delegate.h"
#include "framework/touch/gesture_recognizer.h"

namespace rivod {

class TLTapRecognizer : public TLAbstractGestureRecognizer {
public:
    /// The longest press in scaled seconds, and the largest movement on either axis in centimetres.
    explicit TLTapRecognizer(float maxDuration = 0.5f, float maxMovementCm = 1)
        : m_maxDuration(maxDuration), m_maxMovementCm(maxMovementCm) {}

    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;
    base::Action<TLTapRecognizer&> gestureRecognizedEvent;

private:
    std::string_view ClassName() const override { return "TLTapRecognizer"; }
    bool touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent(*this); }

    bool IsOverdue() const;

    float m_maxDuration;
    float m_maxMovementCm;
    float m_touchBeganTime = 0;
    int m_performedTaps = 0;
};

class TLPanRecognizer : public TLAbstractGestureRecognizer {
public:
    explicit TLPanRecognizer(float minPanDistanceCm = 0.5f) : minDistanceToPanCm(minPanDistanceCm) {}

    engine::Vector2 startPoint() const { return m_startPoint; }
    /// The middle of the touches just before one was lifted.
    engine::Vector2 endPoint() const { return m_endPoint; }

    /// How far the touches travel before the pan is recognized.
    float minDistanceToPanCm;
    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 2;
    /// The last move of the touches' middle, in pixels.
    engine::Vector2 deltaTranslation;
    float deltaTranslationCm = 0;

    /// At every move of a recognized pan.
    base::Action<TLPanRecognizer&> gestureRecognizedEvent;
    /// Once, when a recognized pan ends.
    base::Action<TLPanRecognizer&> gestureCompleteEvent;

private:
    std::string_view ClassName() const override { return "TLPanRecognizer"; }
    bool touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent(*this); }

    bool HasEnoughTouches() const;

    float m_totalMovementCm = 0;
    engine::Vector2 m_previousLocation;
    engine::Vector2 m_startPoint;
    engine::Vector2 m_endPoint;
};

/// Tells when a finger enters and leaves a rectangle, by coming down in it or sliding in.
class TLAnyTouchRecognizer : public TLAbstractGestureRecognizer {
public:
    explicit TLAnyTouchRecognizer(TLRect frame);

    base::Action<TLAnyTouchRecognizer&> onEnteredEvent;
    base::Action<TLAnyTouchRecognizer&> onExitedEvent;

private:
    std::string_view ClassName() const override { return "TLAnyTouchRecognizer"; }
    bool touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void fireRecognizedEvent() override {}

    void Enter(const TLTouch* touch);
    void Exit();
};

/// Maps a finger that comes down in a rectangle to two axes from -1 to 1.
class TLTouchPadRecognizer : public TLAbstractGestureRecognizer {
public:
    explicit TLTouchPadRecognizer(TLRect frame) { boundaryFrame = frame; }

    /// Shapes each axis's distance from the middle.
    engine::Curve inputCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Vector2 value;

    /// When the finger comes down, and at every move.
    base::Action<TLTouchPadRecognizer&> gestureRecognizedEvent;
    base::Action<TLTouchPadRecognizer&> gestureCompleteEvent;

private:
    std::string_view ClassName() const override { return "TLTouchPadRecognizer"; }
    bool touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void fireRecognizedEvent() override { gestureRecognizedEvent(*this); }
};

}  // namespace rivod
