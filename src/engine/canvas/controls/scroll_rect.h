#pragma once

#include <optional>

#include "engine/canvas/canvas_component.h"
#include "engine/canvas/events/handlers.h"
#include "engine/core/event.h"

namespace rivod::engine {

class Scrollbar;

/// What happens at the content's ends: nothing, a pull that springs back, or a hard stop.
enum class MovementType { Unrestricted, Elastic, Clamped };
constexpr auto EnumNames(MovementType) {
    using enum MovementType;
    return Names<MovementType>({{"Unrestricted", Unrestricted}, {"Elastic", Elastic}, {"Clamped", Clamped}});
}

/// Moves a content rectangle behind a view, by dragging, inertia, the wheel and scrollbars. It follows one finger at a
/// time, runs on unscaled time and does not clip: a mask on the viewport does.
class ScrollRect : public CanvasComponent,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    static void Describe(Fields<ScrollRect>& fields);

    Handle<RectTransform> Content() const { return m_content; }
    void SetContent(Handle<RectTransform> content) { m_content = content; }
    /// The own rectangle when none is set.
    Handle<RectTransform> Viewport() const;
    void SetViewport(Handle<RectTransform> viewport) { m_viewport = viewport; }
    Handle<Scrollbar> HorizontalScrollbar() const { return m_horizontalScrollbar; }
    Handle<Scrollbar> VerticalScrollbar() const { return m_verticalScrollbar; }
    void SetHorizontalScrollbar(Handle<Scrollbar> scrollbar);
    void SetVerticalScrollbar(Handle<Scrollbar> scrollbar);

    bool IsHorizontal() const { return m_horizontal; }
    bool IsVertical() const { return m_vertical; }
    MovementType GetMovementType() const { return m_movementType; }
    /// About how many seconds the spring takes.
    float Elasticity() const { return m_elasticity; }
    bool HasInertia() const { return m_inertia; }
    /// The share of its speed that a glide keeps after a second.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    void SetDecelerationRate(float rate) { m_decelerationRate = Clamp01(rate); }

    /// Of the content, in canvas units a second.
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity);
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_drag.has_value(); }

    /// (0, 0) shows the content's lower left end and (1, 1) its upper right one; an over-pull lies outside that range.
    /// Setting an axis first brings pending layouts up to date, and stops the glide along it.
    Vector2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);

    void OnPotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    /// Raised with the normalised position in the late update after the content or the view moved or changed size,
    /// whoever did it.
    Event<Vector2> onValueChanged;

protected:
    // A subclass that overrides one of these calls it too.
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    /// The view and the content in the viewport's space. A content smaller than the view is padded to the view's size.
    struct Extents {
        Rect view;
        Rect content;

        /// How far the content must move, after moving by `shift`, to leave no gap in the view.
        float Gap(Axis axis, float shift = 0) const;
        /// How much of the content is out of view.
        float Hidden(Axis axis) const;
        /// The normalised position.
        float Position(Axis axis) const;
    };
    struct Drag {
        int pointerId;
        /// Where it last was, in the viewport's space.
        Vector2 pointer;
    };

    /// Ahead of the late updates that read where the content is.
    int UpdateOrder() const override { return -1; }

    Extents Measure() const;
    Vector2 InViewSpace(Vector2 contentPoint) const;
    /// Whether the drag's finger is still there: an item that hands its drags on may never pass the end on.
    bool IsHeld() const;
    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? m_horizontal : m_vertical; }
    float GapOf(const Extents& extents, Axis axis, float shift = 0) const;
    void MoveContent(Axis axis, float shift);
    void Pull(Axis axis, float travel);
    void Glide(Axis axis, float seconds);
    void TrackDragSpeed(float seconds);
    void ReportChange();
    void ScrollTo(Axis axis, float position);
    void ReplaceScrollbar(Handle<Scrollbar>& field, Handle<Scrollbar> scrollbar);
    void ListenToScrollbars(bool listen);
    void OnHorizontalScrollbar(float value);
    void OnVerticalScrollbar(float value);
    void ShowOnScrollbar(Handle<Scrollbar> scrollbar, const Extents& extents, Axis axis);

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    Handle<Scrollbar> m_horizontalScrollbar;
    Handle<Scrollbar> m_verticalScrollbar;
    /// Deactivates a scrollbar while there is nothing to scroll to.
    bool m_autoHideScrollbars = false;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    /// Canvas units for a notch of the wheel.
    float m_scrollSensitivity = 60;

    Vector2 m_velocity;
    std::optional<Drag> m_drag;
    /// Since the last late update.
    Vector2 m_draggedBy;
    std::optional<Extents> m_reported;
    bool m_writingScrollbars = false;
};

}  // namespace rivod::engine
