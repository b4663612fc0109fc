/*
 * Turns the touches that TapLoom hands over each frame into a tap, a pan, a finger entering and
 * leaving a rectangle, or the two axes of a pad. Each class keeps its progress in the state of the
 * shared base and its fingers in m_trackingTouches, and advances them in touchesBegan,
 * touchesMoved and touchesEnded. Reaching a recognized state fires the class's own event, while
 * the enter, exit and completion events go through Raise. Movement limits are compared in
 * centimetres, so they do not depend on the screen's density.
 */
#include "framework/touch/recognizers.h"

#include "base/log.h"
#include "engine/core/time.h"
#include "framework/touch/tap_loom.h"

namespace rivod {
namespace {

using engine::TouchPhase;
using enum TLGestureRecognizerState;

/// A subscriber's error must not leave the recognizer in the middle of a gesture.
template <class Recognizer>
void Raise(const base::Action<Recognizer&>& event, Recognizer& recognizer) {
    base::Guarded([&] { event(recognizer); });
}

}  // namespace

bool TLTapRecognizer::touchesBegan(const Touches& touches) {
    if (IsOverdue() && m_performedTaps > 0 && m_performedTaps < numberOfTapsRequired) Fail();
    if (state() != Possible) return false;

    for (const TLTouch* touch : touches) {
        if (touch->phase != TouchPhase::Began || std::ssize(m_trackingTouches) >= numberOfTouchesRequired) continue;
        m_trackingTouches.push_back(touch);
    }
    if (std::ssize(m_trackingTouches) != numberOfTouchesRequired) return false;
    // While the state is Began, a further touch leaves at the state check above, so the clock and
    // the count run on from the first one. With two taps required and a limit of 0.5, both must
    // end within that same half second.
    m_touchBeganTime = engine::Time::Now();
    m_performedTaps = 0;
    setState(Began);
    return true;
}

void TLTapRecognizer::touchesMoved(const Touches& touches) {
    // Each axis is measured apart, from where the finger came down: with a limit of 1, a move of
    // 0.9 on both axes still passes.
    const auto hasStrayed = [this](const TLTouch* touch) {
        const engine::Vector2 moved = (touch->position - touch->startPosition) / TapLoom::ScreenPixelsPerCm();
        return std::abs(moved.x) > m_maxMovementCm || std::abs(moved.y) > m_maxMovementCm;
    };
    if (state() == Began && std::ranges::any_of(touches, hasStrayed)) Fail();
}

void TLTapRecognizer::touchesEnded(const Touches&) {
    if (state() != Began || IsOverdue()) return Fail();
    if (++m_performedTaps >= numberOfTapsRequired) setState(Recognized);
}

bool TLTapRecognizer::IsOverdue() const {
    return engine::Time::Now() > m_touchBeganTime + m_maxDuration;
}

bool TLPanRecognizer::touchesBegan(const Touches& touches) {
    if (std::ssize(m_trackingTouches) + std::ssize(touches) > maximumNumberOfTouches) {
        Fail();
        return false;
    }
    for (const TLTouch* touch : touches) {
        if (touch->phase != TouchPhase::Began) continue;
        m_trackingTouches.push_back(touch);
        m_startPoint = touches.front()->position;
    }
    if (!HasEnoughTouches()) return false;
    // A finger that joins shifts the middle without any movement: one at x 100 joined by one at x
    // 300 moves it to 200. Taking the location anew keeps that jump of 100 out of the next delta.
    m_previousLocation = touchLocation();
    if (state() != RecognizedAndStillRecognizing) {
        m_totalMovementCm = 0;
        setState(Began);
    }
    return false;
}

void TLPanRecognizer::touchesMoved(const Touches&) {
    if (!HasEnoughTouches()) return;
    const engine::Vector2 location = touchLocation();
    deltaTranslation = location - std::exchange(m_previousLocation, location);
    deltaTranslationCm = deltaTranslation.Length() / TapLoom::ScreenPixelsPerCm();
    if (state() == Began) {
        // This sums the path, not the distance from the start: 0.3 cm out and 0.3 cm back make
        // 0.6, enough for a threshold of 0.5.
        m_totalMovementCm += deltaTranslationCm;
        if (m_totalMovementCm < minDistanceToPanCm) return;
    }
    setState(RecognizedAndStillRecognizing);
}

void TLPanRecognizer::touchesEnded(const Touches& touches) {
    // Must come before StopTrackingEnded, as the end point still includes the lifted finger.
    m_endPoint = touchLocation();
    StopTrackingEnded(touches);
    if (HasEnoughTouches()) {
        m_previousLocation = touchLocation();
        return setState(RecognizedAndStillRecognizing);
    }
    if (state() == RecognizedAndStillRecognizing) Raise(gestureCompleteEvent, *this);
    Fail();
}

bool TLPanRecognizer::HasEnoughTouches() const {
    return std::ssize(m_trackingTouches) >= minimumNumberOfTouches;
}

TLAnyTouchRecognizer::TLAnyTouchRecognizer(TLRect frame) {
    boundaryFrame = frame;
    // A finger sliding in is not tracked yet, so touchesMoved must hear of untracked touches too.
    m_alwaysSendTouchesMoved = true;
}

bool TLAnyTouchRecognizer::touchesBegan(const Touches& touches) {
    const auto began = std::ranges::find(touches, TouchPhase::Began, &TLTouch::phase);
    if (state() != Possible || began == touches.end()) return false;
    Enter(*began);
    return true;
}

void TLAnyTouchRecognizer::touchesMoved(const Touches& touches) {
    for (const TLTouch* touch : touches) {
        const bool inside = !boundaryFrame || boundaryFrame->contains(touch->position);
        if (inside == IsTracking(touch)) continue;
        // A finger that is being lifted must not enter: its end may have been handled already.
        if (inside && touch->phase != TouchPhase::Ended) Enter(touch);
        if (!inside) Exit();
    }
}

void TLAnyTouchRecognizer::touchesEnded(const Touches& touches) {
    for (const TLTouch* touch : touches) {
        if (touch->phase == TouchPhase::Ended && IsTracking(touch)) Exit();
    }
}

void TLAnyTouchRecognizer::Enter(const TLTouch* touch) {
    m_trackingTouches.push_back(touch);
    setState(RecognizedAndStillRecognizing);
    if (m_trackingTouches.size() == 1) Raise(onEnteredEvent, *this);
}

void TLAnyTouchRecognizer::Exit() {
    // The gesture is already over when the subscribers run, unlike in the pan, which tells them
    // before it fails.
    Fail();
    Raise(onExitedEvent, *this);
}

bool TLTouchPadRecognizer::touchesBegan(const Touches& touches) {
    if (state() != Possible) return false;
    for (const TLTouch* touch : touches) {
        if (touch->phase == TouchPhase::Began) m_trackingTouches.push_back(touch);
    }
    if (m_trackingTouches.empty()) return false;
    setState(Began);
    touchesMoved(touches);
    return false;
}

void TLTouchPadRecognizer::touchesMoved(const Touches&) {
    if (!boundaryFrame || (state() != Began && state() != RecognizedAndStillRecognizing)) return;
    const auto axis = [this](float offset, float size) {
        // Half the frame's size is full deflection: in a frame 200 wide, a finger 50 left of the
        // middle gives 50 / 100 = 0.5, and the linear curve makes that -0.5. Beyond the edge it
        // stays at full.
        return engine::Sign(offset) * inputCurve.Evaluate(engine::Clamp01(std::abs(offset) / (size / 2)));
    };
    const engine::Vector2 offset = touchLocation() - boundaryFrame->center();
    value = {axis(offset.x, boundaryFrame->width), axis(offset.y, boundaryFrame->height)};
    setState(RecognizedAndStillRecognizing);
}

void TLTouchPadRecognizer::touchesEnded(const Touches& touches) {
    StopTrackingEnded(touches);
    if (state() == RecognizedAndStillRecognizing) Raise(gestureCompleteEvent, *this);
    // Cleared only after the event, so its subscribers still read the last deflection, and later
    // readers find the pad at rest.
    value = {};
    Fail();
}

}  // namespace rivod
