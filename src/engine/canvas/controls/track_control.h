#pragma once

#include <optional>

#include "engine/canvas/controls/selectable.h"

namespace rivod::engine {

/// The way in which a slider's or scrollbar's value grows.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr auto EnumNames(TrackDirection) {
    using enum TrackDirection;
    return Names<TrackDirection>({{"LeftToRight", LeftToRight},
                                  {"RightToLeft", RightToLeft},
                                  {"BottomToTop", BottomToTop},
                                  {"TopToBottom", TopToBottom}});
}

/// What sliders and scrollbars share: a handle that a finger drags along its parent's rectangle, the track.
class TrackControl : public Selectable, public PotentialDragHandler, public DragHandler {
public:
    static void Describe(Fields<TrackControl>& fields);

    TrackDirection Direction() const { return m_direction; }
    void SetDirection(TrackDirection direction);
    /// The control drives its anchors.
    Handle<RectTransform> HandleRect() const { return m_handleRect; }
    void SetHandleRect(Handle<RectTransform> rect);

    void OnPotentialDrag(PointerEventData& event) override { event.useDragThreshold = false; }

protected:
    void OnEnable() override;

    /// Places the parts to match the value.
    virtual void ShowValue() = 0;

    Axis TrackAxis() const;
    bool IsReversed() const;
    /// Anchors `part` to the stretch between two fractions of its parent, counted in the control's direction.
    void Cover(RectTransform& part, float from, float to) const;
    /// The fraction of `part`'s parent at which the pointer is, in the control's direction and not clamped.
    std::optional<float> PointerFraction(Handle<RectTransform> part, const PointerEventData& event) const;
    bool IsOverHandle(const PointerEventData& event) const;

private:
    TrackDirection m_direction = TrackDirection::LeftToRight;
    Handle<RectTransform> m_handleRect;
};

}  // namespace rivod::engine
