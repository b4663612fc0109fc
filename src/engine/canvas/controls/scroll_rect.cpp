/*
 * Moves a content rectangle behind a view: drags, the wheel, scrollbars, glides and set positions
 * all end in MoveContent, which shifts the content's anchored position along one axis. Distances
 * are measured afresh for each move, so other code may move or resize the content in between. The
 * late update either tracks the speed of a drag or lets the content glide and spring back, then
 * compares the extents with those last reported to update the scrollbars and raise onValueChanged.
 * Scrollbars act back through ScrollTo, except while their values are being written from here.
 */
#include "engine/canvas/controls/scroll_rect.h"

#include <algorithm>

#include "engine/canvas/canvas_updater.h"
#include "engine/canvas/controls/scrollbar.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/core.h"
#include "engine/core/finite.h"
#include "engine/input/input.h"

namespace rivod::engine {
namespace {

/// Shorter distances are what is left of rounding, in canvas units.
constexpr float kTolerance = 0.01f;
/// The spring's endless approach is cut short this near to the end.
constexpr float kSettleDistance = 0.1f;
/// A slower glide stops, in canvas units a second.
constexpr float kRestingSpeed = 1;
/// How much of a finger's first movement past an end the content follows.
constexpr float kPullRatio = 0.55f;
/// The speed of a release is that of about this many seconds before it.
constexpr float kSpeedMemory = 0.05f;
/// A longer frame counts as this long, so that a stall does not throw the content far past its end.
constexpr float kLongestStep = 0.1f;

/// How far the content follows a pull past its end: less and less, and never by the whole view.
float Stretch(float pull, float viewSize) {
    // In a view of 200, a pull of 100 moves the content by 1 - 1 / 1.275 of the view, about 43
    // units, and a pull of 1000 by about 147. A view without a size would divide by zero.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(pull) * kPullRatio / viewSize + 1)) * viewSize * Sign(pull);
}

/// The pull that gives a stretch.
float PullFor(float stretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Stretch only nears the view's size, so a stretch that long has no finite pull. The cap keeps
    // the divisor above zero when the content lies that far out.
    constexpr float kMostOfTheView = 0.99f;
    const float share = std::min(std::abs(stretch) / viewSize, kMostOfTheView);
    return share / (1 - share) * viewSize / kPullRatio * Sign(stretch);
}

bool IsSameRect(const Rect& a, const Rect& b) {
    return a.Min() == b.Min() && a.Max() == b.Max();
}

}  // namespace

RIVOD_COMPONENT(ScrollRect, "HostEngine.UI.ScrollRect");

void ScrollRect::Describe(Fields<ScrollRect>& fields) {
    fields.Add("content", &ScrollRect::m_content)
        .Add("viewport", &ScrollRect::m_viewport)
        .Add("horizontalScrollbar", &ScrollRect::m_horizontalScrollbar)
        .Add("verticalScrollbar", &ScrollRect::m_verticalScrollbar)
        .Add("autoHideScrollbars", &ScrollRect::m_autoHideScrollbars)
        .Add("horizontal", &ScrollRect::m_horizontal)
        .Add("vertical", &ScrollRect::m_vertical)
        .Add("movementType", &ScrollRect::m_movementType)
        .Add("elasticity", &ScrollRect::m_elasticity)
        .Add("inertia", &ScrollRect::m_inertia)
        .Add("decelerationRate", &ScrollRect::m_decelerationRate)
        .Add("scrollSensitivity", &ScrollRect::m_scrollSensitivity)
        .Add("onValueChanged", &ScrollRect::onValueChanged);
}

// Negative for a gap at the lower end, positive for one at the upper: with a view from 0 to 100
// and content from 10 to 210 it is -10. Measure makes the content at least as large as the view,
// so there is no gap at both ends at once.
float ScrollRect::Extents::Gap(Axis axis, float shift) const {
    const float before = Along(view.Min() - content.Min(), axis) - shift;
    const float after = Along(view.Max() - content.Max(), axis) - shift;
    return before < -kTolerance ? before : after > kTolerance ? after : 0;
}

float ScrollRect::Extents::Hidden(Axis axis) const {
    const float hidden = Along(content.Size() - view.Size(), axis);
    return hidden > kTolerance ? hidden : 0;
}

// With 200 units hidden and the view's start 50 past the content's, this is 0.25; pulled 20 the
// other way, it is -0.1. Within the tolerance of an end it is exactly 0 or 1, and with nothing
// hidden it never divides.
float ScrollRect::Extents::Position(Axis axis) const {
    const float passed = Along(view.Min() - content.Min(), axis);
    const float hidden = Hidden(axis);
    if (hidden == 0) return passed > kTolerance ? 1 : 0;
    if (std::abs(passed) <= kTolerance) return 0;
    return std::abs(passed - hidden) <= kTolerance ? 1 : passed / hidden;
}

Handle<RectTransform> ScrollRect::Viewport() const {
    return m_viewport ? m_viewport : GetRectTransform();
}

void ScrollRect::SetHorizontalScrollbar(Handle<Scrollbar> scrollbar) {
    ReplaceScrollbar(m_horizontalScrollbar, scrollbar);
}

void ScrollRect::SetVerticalScrollbar(Handle<Scrollbar> scrollbar) {
    ReplaceScrollbar(m_verticalScrollbar, scrollbar);
}

// A NaN let in here would spread through the glide into the content's position.
void ScrollRect::SetVelocity(Vector2 velocity) {
    if (AcceptsFinite(Name(), "velocity", velocity)) m_velocity = velocity;
}

// Reads the rectangles as they are: unlike the setters, it does not bring pending layouts up to
// date first.
Vector2 ScrollRect::NormalizedPosition() const {
    const Extents extents = Measure();
    return {extents.Position(Axis::Horizontal), extents.Position(Axis::Vertical)};
}

// The update must come first, since ScrollTo turns the position into a distance by the content's
// current size. The position is not clamped, and an axis with scrolling switched off is moved as
// well.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!AcceptsFinite(Name(), "normalised position", position)) return;
    Service<CanvasUpdater>().ForceUpdate();
    for (const Axis axis : kAxes) ScrollTo(axis, Along(position, axis));
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (!AcceptsFinite(Name(), "normalised position", position)) return;
    Service<CanvasUpdater>().ForceUpdate();
    ScrollTo(Axis::Horizontal, position);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!AcceptsFinite(Name(), "normalised position", position)) return;
    Service<CanvasUpdater>().ForceUpdate();
    ScrollTo(Axis::Vertical, position);
}

// A press catches gliding content. During a drag the velocity is left alone, because it holds the
// speed that the release will need.
void ScrollRect::OnPotentialDrag(PointerEventData&) {
    if (!m_drag) StopMovement();
}

// The first finger keeps the drag; another one's is ignored until it ends. The same pointer may
// begin anew, which resets the starting point and the distance gathered for the speed.
void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !m_content || (m_drag && m_drag->pointerId != event.pointerId)) return;
    const std::optional<Vector2> pointer =
        ScreenPointToLocalPoint(*Viewport(), event.position, event.PressEventCamera());
    if (!pointer) return;
    m_drag = Drag{event.pointerId, *pointer};
    m_draggedBy = {};
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!m_drag || m_drag->pointerId != event.pointerId || !m_content) return;
    const std::optional<Vector2> pointer =
        ScreenPointToLocalPoint(*Viewport(), event.position, event.PressEventCamera());
    if (!pointer) return;
    // The exchange stores the new point and yields the old one, so each event pulls only by the
    // distance since the last.
    const Vector2 travel = *pointer - std::exchange(m_drag->pointer, *pointer);
    for (const Axis axis : kAxes) {
        if (Scrolls(axis)) Pull(axis, Along(travel, axis));
    }
}

// The velocity stays as tracked, and the next late update glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (m_drag && m_drag->pointerId == event.pointerId) m_drag.reset();
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!m_content || m_drag) return;
    // At a sensitivity of 60, a notch of +1 gives a shift of -60: the content goes down and shows
    // what lies above. Where only the horizontal axis scrolls, the same notch moves it 60 to the
    // right.
    Vector2 shift = event.scrollDelta * -m_scrollSensitivity;
    // Most mice have only the one wheel.
    if (!m_vertical && shift.x == 0) shift.x = -shift.y;
    StopMovement();
    for (const Axis axis : kAxes) {
        // Adding the gap that the shift would leave stops the wheel exactly at the end, for
        // elastic content too.
        if (Scrolls(axis)) MoveContent(axis, Along(shift, axis) + GapOf(Measure(), axis, Along(shift, axis)));
    }
}

// Forgetting the last report makes the next late update lay out, fill the scrollbars and raise
// onValueChanged even if nothing has moved.
void ScrollRect::OnEnable() {
    ListenToScrollbars(true);
    m_reported.reset();
}

void ScrollRect::OnDisable() {
    ListenToScrollbars(false);
    m_drag.reset();
    StopMovement();
}

void ScrollRect::OnLateUpdate() {
    if (!m_content) return;
    // The first look at the content must not take its size from before its layout.
    if (!m_reported) Service<CanvasUpdater>().ForceUpdate();
    // Dropped before the choice below, so that a lost finger's content starts to glide in this
    // same frame.
    if (m_drag && !IsHeld()) m_drag.reset();

    const float seconds = std::min(Time::UnscaledDelta(), kLongestStep);
    if (m_drag) {
        TrackDragSpeed(seconds);
    } else {
        for (const Axis axis : kAxes) Glide(axis, seconds);
    }
    ReportChange();
}

ScrollRect::Extents ScrollRect::Measure() const {
    const RectTransform& viewport = *Viewport();
    const Rect view = viewport.LocalRect();
    // Without content both rectangles are the view: no gap, nothing hidden, position 0.
    if (!m_content) return {view, view};

    const Rect local = m_content->LocalRect();
    const Vector2 a = InViewSpace(local.Min());
    const Vector2 b = InViewSpace(local.Max());
    // A negative scale swaps the corners, so they are sorted again.
    const Rect content = Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
    // The pivot decides where the padding goes. Content of 60 in a view of 100 with its pivot at
    // the top gets all 40 units below it, and so rests against the view's top.
    const Vector2 lacking = Vector2::Max(view.Size() - content.Size(), {});
    return {view, {content.Min() - Vector2::Scale(lacking, m_content->Pivot()), content.Size() + lacking}};
}

Vector2 ScrollRect::InViewSpace(Vector2 contentPoint) const {
    // The way through world space loses precision, and everything while a panel is scaled to nothing.
    const Handle<RectTransform> viewport = Viewport();
    Vector3 point = contentPoint.XYZ();
    // Climbs from the content through its parents, applying each one's scale, rotation and
    // position. If the viewport is not among them, the climb ends with a point in world space,
    // which is then converted.
    for (Handle<Transform> at = m_content; at != viewport; at = at->Parent()) {
        if (!at) return viewport->InverseTransformPoint(point).XY();
        point = at->LocalPosition() + at->LocalRotation() * Vector3::Scale(point, at->LocalScale());
    }
    return point.XY();
}

bool ScrollRect::IsHeld() const {
    const std::span<const Touch> touches = Input::Touches();
    return m_drag->pointerId == PointerEventData::kMouse ||
           std::ranges::find(touches, m_drag->pointerId, &Touch::fingerId) != touches.end();
}

// Zero also where ends do not count, so callers can add it without asking for the movement type.
float ScrollRect::GapOf(const Extents& extents, Axis axis, float shift) const {
    return Scrolls(axis) && m_movementType != MovementType::Unrestricted ? extents.Gap(axis, shift) : 0;
}

void ScrollRect::MoveContent(Axis axis, float shift) {
    if (shift == 0) return;
    Vector2 position = m_content->AnchoredPosition();
    Along(position, axis) += shift;
    m_content->SetAnchoredPosition(position);
}

/// Works from where the content is now, so that a list may move or resize it under the finger.
void ScrollRect::Pull(Axis axis, float travel) {
    const Extents extents = Measure();
    float shift = travel + GapOf(extents, axis, travel);
    if (m_movementType == MovementType::Elastic) {
        const float viewSize = Along(extents.view.Size(), axis);
        // Undoes the resistance, adds the travel and applies the resistance anew, so the place
        // does not depend on how many events the travel came in. In a view of 200, content 43
        // units out stands for a pull of 100; 10 more make it 110, which stretches to 46, and the
        // content moves by about 3.
        const float stretch = -extents.Gap(axis);
        const float unresisted = travel + PullFor(stretch, viewSize) - stretch;
        const float pull = -extents.Gap(axis, unresisted);
        shift = unresisted - pull + Stretch(pull, viewSize);
    }
    MoveContent(axis, shift);
    // Gathers what the content really moved, not the finger, so a release past an end starts at
    // the resisted speed.
    Along(m_draggedBy, axis) += shift;
}

void ScrollRect::TrackDragSpeed(float seconds) {
    if (seconds <= 0) return;
    const Vector2 speed = std::exchange(m_draggedBy, {}) / seconds;
    m_velocity = m_inertia ? Vector2::Lerp(m_velocity, speed, 1 - std::exp(-seconds / kSpeedMemory)) : Vector2();
}

void ScrollRect::Glide(Axis axis, float seconds) {
    // A reference into m_velocity: whatever is assigned to it carries over to the next frame.
    float& speed = Along(m_velocity, axis);
    if (!Scrolls(axis)) {
        speed = 0;
        return;
    }
    const Extents extents = Measure();
    const float gap = GapOf(extents, axis);
    if (gap != 0 && m_movementType == MovementType::Elastic) {
        // The spring runs from 0 to the gap, so its result is itself the distance to move. It goes
        // on from the current speed.
        float shift = SmoothDamp(0, gap, speed, m_elasticity, kInfinity, seconds);
        if (std::abs(gap - shift) < kSettleDistance) {
            shift = gap;
            speed = 0;
        }
        MoveContent(axis, shift);
        return;
    }

    // The power makes the decay independent of the frame rate: at a rate of 0.135, a speed of 1000
    // falls to about 367 after half a second and 135 after a whole one. The clamp is repeated
    // because Describe binds the field directly, past its setter.
    speed = m_inertia ? speed * std::pow(Clamp01(m_decelerationRate), seconds) : 0;
    if (std::abs(speed) < kRestingSpeed) speed = 0;
    const float shift = speed * seconds;
    // Clamped content is put back to its end within the same step. Elastic content may run past
    // it, and the spring takes over in the next frame.
    const float overshoot = m_movementType == MovementType::Clamped ? extents.Gap(axis, shift) : 0;
    if (overshoot != 0) speed = 0;
    MoveContent(axis, shift + overshoot);
}

void ScrollRect::ReportChange() {
    const Extents extents = Measure();
    if (m_reported && IsSameRect(extents.view, m_reported->view) && IsSameRect(extents.content, m_reported->content)) {
        return;
    }
    // Stored before anyone is told, so that a listener that moves the content or replaces a
    // scrollbar causes another report in the next late update.
    m_reported = extents;
    ShowOnScrollbar(m_horizontalScrollbar, extents, Axis::Horizontal);
    ShowOnScrollbar(m_verticalScrollbar, extents, Axis::Vertical);
    onValueChanged.Invoke({extents.Position(Axis::Horizontal), extents.Position(Axis::Vertical)});
}

void ScrollRect::ScrollTo(Axis axis, float position) {
    if (!m_content || !IsFinite(position)) return;
    const Extents extents = Measure();
    // With 200 units hidden, 50 of them passed and a position of 0.75 wanted, the shift is 50 -
    // 150 = -100.
    const float shift = Along(extents.view.Min() - extents.content.Min(), axis) - position * extents.Hidden(axis);
    if (std::abs(shift) > kTolerance) MoveContent(axis, shift);
    Along(m_velocity, axis) = 0;
}

// The listeners must go while the field still holds the old scrollbar, which would otherwise keep
// scrolling this content. The reset has the new one filled in at the next late update.
void ScrollRect::ReplaceScrollbar(Handle<Scrollbar>& field, Handle<Scrollbar> scrollbar) {
    ListenToScrollbars(false);
    field = scrollbar;
    ListenToScrollbars(IsActiveAndEnabled());
    m_reported.reset();
}

void ScrollRect::ListenToScrollbars(bool listen) {
    const auto connect = [this, listen](Handle<Scrollbar> scrollbar, void (ScrollRect::*method)(float)) {
        if (!scrollbar) return;
        // Removing first keeps a repeated call from connecting the same method twice.
        scrollbar->onValueChanged.RemoveListener(Bind(this, method));
        if (listen) scrollbar->onValueChanged.AddListener(Bind(this, method));
    };
    connect(m_horizontalScrollbar, &ScrollRect::OnHorizontalScrollbar);
    connect(m_verticalScrollbar, &ScrollRect::OnVerticalScrollbar);
}

void ScrollRect::OnHorizontalScrollbar(float value) {
    if (!m_writingScrollbars) ScrollTo(Axis::Horizontal, value);
}

void ScrollRect::OnVerticalScrollbar(float value) {
    if (!m_writingScrollbars) ScrollTo(Axis::Vertical, value);
}

void ScrollRect::ShowOnScrollbar(Handle<Scrollbar> scrollbar, const Extents& extents, Axis axis) {
    if (!scrollbar) return;
    const float whole = Along(extents.content.Size(), axis);
    // An over-pull shortens the handle: with a view of 100 and content of 300, a gap of 30 takes
    // it from 0.33 of the track to 0.23.
    const float shown = Along(extents.view.Size(), axis) - std::abs(GapOf(extents, axis));
    scrollbar->SetSize(whole > 0 ? shown / whole : 1);
    if (m_autoHideScrollbars) scrollbar->Object()->SetActive(extents.Hidden(axis) > 0);

    // The scrollbar clamps its value, so its event during an over-pull would scroll the content
    // straight back to the end. The flag must come down whatever a listener does, or the
    // scrollbars would no longer move the content.
    m_writingScrollbars = true;
    base::Guarded([&] { scrollbar->SetValue(extents.Position(axis)); });
    m_writingScrollbars = false;
}

}  // namespace rivod::engine
