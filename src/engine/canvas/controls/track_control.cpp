/*
 * Converts between fractions of a track and positions on it, for either axis and both ways along
 * it. Cover turns fractions into anchors for a part, and PointerFraction turns a pointer position
 * into a fraction. Changes of direction or handle, and enabling, call the subclass's ShowValue to
 * place the parts again.
 */
#include "engine/canvas/controls/track_control.h"

#include "engine/canvas/rect_geometry.h"

namespace rivod::engine {

void TrackControl::Describe(Fields<TrackControl>& fields) {
    fields.Include<Selectable>()
        .Add("direction", &TrackControl::m_direction)
        .Add("handleRect", &TrackControl::m_handleRect);
}

void TrackControl::SetDirection(TrackDirection direction) {
    m_direction = direction;
    ShowValue();
}

void TrackControl::SetHandleRect(Handle<RectTransform> rect) {
    m_handleRect = rect;
    ShowValue();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

Axis TrackControl::TrackAxis() const {
    // Relies on the enum listing both horizontal directions first.
    return m_direction <= TrackDirection::RightToLeft ? Axis::Horizontal : Axis::Vertical;
}

bool TrackControl::IsReversed() const {
    return m_direction == TrackDirection::RightToLeft || m_direction == TrackDirection::TopToBottom;
}

void TrackControl::Cover(RectTransform& part, float from, float to) const {
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    // Reversal mirrors the stretch and swaps its ends: 0 to 0.3 becomes 0.7 to 1. On the other
    // axis the part spans its whole parent.
    Along(min, TrackAxis()) = IsReversed() ? 1 - to : from;
    Along(max, TrackAxis()) = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

std::optional<float> TrackControl::PointerFraction(Handle<RectTransform> part, const PointerEventData& event) const {
    const Handle<RectTransform> track = part ? part->Parent().As<RectTransform>() : nullptr;
    if (!track) return std::nullopt;
    const std::optional<Vector2> point = ScreenPointToLocalPoint(*track, event.position, event.PressEventCamera());
    const float length = Along(track->Size(), TrackAxis());
    // An empty track has no fractions, and would divide by zero.
    if (!point || length <= 0) return std::nullopt;
    // A point 50 along a track of 200 gives 0.25, or 0.75 when reversed.
    const float fraction = Along(*point - track->LocalRect().Min(), TrackAxis()) / length;
    return IsReversed() ? 1 - fraction : fraction;
}

bool TrackControl::IsOverHandle(const PointerEventData& event) const {
    return m_handleRect && RectContainsScreenPoint(*m_handleRect, event.position, event.PressEventCamera());
}

}  // namespace rivod::engine
