/*
 * Decides which touches on the screen reach the scene as taps or drags. Taps go through the shared
 * click debounce and the pass-through corner, while TouchDrag measures each move against the
 * touch's first accepted position.
 */
#include "scenes/common/scene_gestures.h"

#include "engine/platform/screen.h"
#include "framework/panel/delay_lua_fun.h"

namespace rivod {

using engine::Screen;
using engine::Vector2;

TLRect WholeScreenFrame() {
    return TLRect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

bool TakeClick() {
    if (DelayLuaFun::IsInCountDown()) return false;
    DelayLuaFun::SetNow();
    return true;
}

bool PassThroughArea::ReachesScene(const TLAbstractGestureRecognizer& tap) const {
    if (!tap.isOnUI) return true;
    const Vector2 point = tap.touchLocation();
    // On a screen of 1000 by 500 the corner measures 400 by 400, so a tap at (300, 300) passes
    // unless isOnUI_Obj is set.
    return point.x < Screen::Width() * size.x && point.y < Screen::Height() * size.y && !tap.isOnUI_Obj;
}

void TouchDrag::Start(base::Action<Vector2> onDrag, std::function<bool()> isAccepted) {
    m_onDrag = std::move(onDrag);
    m_isAccepted = std::move(isAccepted);
    TLTouchPadRecognizer& pad = m_pad.Start(WholeScreenFrame());
    pad.gestureRecognizedEvent += [this](TLTouchPadRecognizer& moved) { OnMove(moved.touchLocation()); };
    pad.gestureCompleteEvent += [this](TLTouchPadRecognizer&) { OnEnd(); };
}

void TouchDrag::Stop() {
    m_pad.Stop();
    // Clears the state by hand, so that a drag cut short does not lend its start point to the next
    // touch.
    OnEnd();
}

void TouchDrag::OnMove(Vector2 position) {
    if (DelayLuaFun::IsInCountDown() || (m_isAccepted && !m_isAccepted())) return;
    // The first move that gets past the checks becomes the start. Ignored moves are not recorded,
    // so distance covered during the debounce does not count.
    const Vector2 start = m_start.value_or(position);
    m_start = start;
    if (Vector2::Distance(start, position) <= threshold) return;
    m_isDragging = true;
    m_onDrag(start);
}

void TouchDrag::OnEnd() {
    m_start.reset();
    m_isDragging = false;
}

}  // namespace rivod
