/*
 * Turns pointer events on a stick image into two named axes with values from -1 to 1. A press
 * snaps the images to the finger or counts as a drag. A drag puts the stick under the finger,
 * KeepStickInRange limits its travel from m_centre, and SetAxes publishes the result. Release and
 * disabling both go through Recentre, which returns to the rest positions that SetBaseImageOffset
 * recorded. CustomJoystick runs the same drag and then turns the axes and sets them to full
 * length.
 */
#include "ui/joystick/simple_joystick.h"

#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/render/camera.h"

namespace rivod {
namespace {

using engine::PointerEventData;
using engine::Vector2;

/// The first hit behind the topmost one that has another name.
engine::Handle<engine::SceneObject> ObjectBelow(const PointerEventData& event) {
    const auto top = event.pointerCurrentRaycast.object;
    if (!top || !engine::EventSystem::Current()) return {};
    bool passedTop = false;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(event.position)) {
        // Comparing names passes over all parts that share the top one's name: hits named Pad,
        // Pad, Button give Button.
        if (hit.object->Name() == top->Name()) {
            passedTop = true;
        } else if (passedTop) {
            return hit.object;
        }
    }
    return {};
}

}  // namespace

RIVOD_COMPONENT(SimpleJoystick, "Joypad.SimpleJoystick");
RIVOD_COMPONENT(CustomJoystick, "Joypad.CustomJoystick");

void SimpleJoystick::Describe(engine::Fields<SimpleJoystick>& fields) {
    fields.Add("MovementRange", &SimpleJoystick::MovementRange)
        .Add("HorizontalAxisName", &SimpleJoystick::m_horizontalAxisName)
        .Add("VerticalAxisName", &SimpleJoystick::m_verticalAxisName)
        .Add("HideOnRelease", &SimpleJoystick::HideOnRelease)
        .Add("MoveBase", &SimpleJoystick::MoveBase)
        .Add("SnapsToFinger", &SimpleJoystick::SnapsToFinger)
        .Add("JoystickMoveAxis", &SimpleJoystick::m_moveAxis)
        .Add("JoystickBase", &SimpleJoystick::JoystickBase)
        .Add("Stick", &SimpleJoystick::Stick)
        .Add("ClickBG", &SimpleJoystick::ClickBG)
        .Add("IsPanCheckMode", &SimpleJoystick::IsPanCheckMode)
        .Add("CanUIPenetrate", &SimpleJoystick::CanUIPenetrate)
        .Add("TouchZone", &SimpleJoystick::TouchZone)
        .Add("BaseImageOffset", &SimpleJoystick::m_baseImageOffset);
}

void SimpleJoystick::OnCreate() {
    // Comes first, as it finds the two rectangles and records the rest positions that the other
    // methods rely on.
    SetBaseImageOffset(m_baseImageOffset);
    // A range of practically zero gives a factor of 0, so the axes stay at 0 and nothing is
    // divided by zero.
    m_oneOverRange = MovementRange > engine::kTinyLength ? 1 / MovementRange : 0;
    if (HideOnRelease) Hide(true);
}

void SimpleJoystick::OnEnable() {
    m_horizontal.emplace(m_horizontalAxisName);
    m_vertical.emplace(m_verticalAxisName);
}

void SimpleJoystick::OnDisable() {
    m_horizontal.reset();
    m_vertical.reset();
    // The named axes are gone by now, so this only zeroes the stored value and puts the images
    // back.
    Recentre();
}

// The offset is added to where the images stand now, so calls add up: (10, 0) twice moves them by
// 20. Call it at rest, because the resulting position becomes the one that Recentre returns to.
// Without both images only the offset is stored.
void SimpleJoystick::SetBaseImageOffset(Vector2 offset) {
    m_baseImageOffset = offset;
    if (!JoystickBase || !Stick) return;
    m_base = JoystickBase->GetRectTransform();
    m_stick = Stick->GetRectTransform();
    m_base->SetAnchoredPosition(m_base->AnchoredPosition() + offset);
    m_stick->SetAnchoredPosition(m_stick->AnchoredPosition() + offset);
    m_baseRest = m_base->AnchoredPosition();
    m_centre = m_stickRest = m_stick->AnchoredPosition();
}

void SimpleJoystick::SetCanClick(bool canClick) {
    // Has no effect outside pan check mode.
    if (IsPanCheckMode) m_canClick = canClick;
}

void SimpleJoystick::SetAxes(Vector2 value) {
    m_value = value;
    if (m_horizontal) m_horizontal->SetValue(value.x);
    if (m_vertical) m_vertical->SetValue(value.y);
}

void SimpleJoystick::Hide(bool hidden) {
    for (const auto image : {JoystickBase, Stick}) {
        if (image) image->Object()->SetActive(!hidden);
    }
    // Showing the images again does not give the permission back. It takes a separate call of
    // SetCanClick.
    if (hidden) SetCanClick(false);
}

template <class... Handlers>
void SimpleJoystick::Forward(PointerEventData& event, void (Handlers::*... methods)(PointerEventData&)) {
    // A joystick that is second under the finger would be its own receiver.
    if (!CanUIPenetrate || m_forwarding) return;
    const auto below = ObjectBelow(event);
    if (below == Object()) return;
    m_forwarding = true;
    (engine::SendEvent(below, methods, event), ...);
    m_forwarding = false;
}

void SimpleJoystick::OnPointerDown(PointerEventData& event) {
    // The object beneath gets its click together with the press, not at the release. This comes
    // before the gate is checked, so a closed gate does not stop it.
    Forward(event, &PointerDownHandler::OnPointerDown, &engine::PointerClickHandler::OnPointerClick);
    if (IsGateClosed() || !HasImages()) return;
    // After a snap, stick and base both lie at the finger and the axes are left alone. Without
    // snapping, the press moves the stick and sets the axes at once.
    SnapsToFinger ? SnapToFinger(event) : OnDrag(event);
    if (HideOnRelease) Hide(false);
}

void SimpleJoystick::OnDrag(PointerEventData& event) {
    if (IsGateClosed()) return;
    if (HideOnRelease) Hide(false);
    if (!HasImages()) return;
    // Catches a gesture whose press did not snap, for instance because the gate was still closed
    // then.
    if (SnapsToFinger && !m_snapped) SnapToFinger(event);
    // The stick first goes all the way to the finger; the next step measures that position and
    // pulls it back.
    PlaceUnderFinger(*m_stick, event);
    // With a range of 100, travel of (60, 80) gives axes of (0.6, 0.8). The clamp below catches
    // rounding just past 1.
    const Vector2 power = KeepStickInRange() * m_oneOverRange;
    SetAxes({engine::Clamp(power.x, -1, 1), engine::Clamp(power.y, -1, 1)});
}

void SimpleJoystick::OnPointerUp(PointerEventData& event) {
    Forward(event, &PointerUpHandler::OnPointerUp);
    // Runs whatever the gate says, so a release cannot leave the axes set.
    Recentre();
}

void SimpleJoystick::OnPointerExit(PointerEventData& event) {
    // Leaving the area does not recentre the stick. A drag goes on until the release.
    Forward(event, &PointerExitHandler::OnPointerExit);
}

void SimpleJoystick::Recentre() {
    if (HasImages()) {
        m_base->SetAnchoredPosition(m_baseRest);
        m_stick->SetAnchoredPosition(m_stickRest);
    }
    // SnapToFinger and KeepStickInRange both move the centre, so it has to be restored for the
    // next drag.
    m_centre = m_stickRest;
    m_snapped = false;
    SetAxes({});
    if (HideOnRelease) Hide(true);
}

void SimpleJoystick::SnapToFinger(const PointerEventData& event) {
    m_snapped = true;
    PlaceUnderFinger(*m_base, event);
    PlaceUnderFinger(*m_stick, event);
    // Travel is counted from where the stick landed, so it starts at zero.
    m_centre = m_stick->AnchoredPosition();
}

void SimpleJoystick::PlaceUnderFinger(engine::RectTransform& image, const PointerEventData& event) {
    // An event without a press camera uses the one remembered from an earlier event.
    if (const auto camera = event.PressEventCamera()) CurrentEventCamera = camera;
    // The image stays where it is when the screen point has no counterpart on its plane.
    if (const auto point = engine::ScreenPointToWorldPoint(image, event.position, CurrentEventCamera)) {
        image.SetPosition(*point);
    }
}

/// Gives the stick's travel from its centre.
Vector2 SimpleJoystick::KeepStickInRange() {
    Vector2 travel = m_stick->AnchoredPosition() - m_centre;
    // The locked axis is cleared before the length is measured, so movement across it uses up none
    // of the range.
    if (m_moveAxis == ControlMovementDirection::Vertical) travel.x = 0;
    if (m_moveAxis == ControlMovementDirection::Horizontal) travel.y = 0;
    if (travel.Length() > MovementRange) {
        // With a range of 100 and the finger 150 to the right of the centre, the excess is 50 and
        // travel becomes 100. If the base may move, base and centre shift by 50 and the stick
        // stays under the finger; otherwise the stick stops at 100.
        const Vector2 excess = travel.Normalized() * (travel.Length() - MovementRange);
        travel -= excess;
        if (MoveBase && SnapsToFinger) {
            m_base->SetAnchoredPosition(m_base->AnchoredPosition() + excess);
            m_centre += excess;
        }
    }
    m_stick->SetAnchoredPosition(m_centre + travel);
    return travel;
}

void CustomJoystick::Describe(engine::Fields<CustomJoystick>& fields) {
    fields.Include<SimpleJoystick>()
        .Add("ignorePower", &CustomJoystick::ignorePower)
        .Add("partNum", &CustomJoystick::partNum)
        .Add("useAngleOffset", &CustomJoystick::useAngleOffset)
        .Add("AngleOffset", &CustomJoystick::AngleOffset);
}

void CustomJoystick::OnDrag(PointerEventData& event) {
    // An ignored drag leaves the axes alone, or they would be turned once more with each.
    if (!Object()->ActiveInHierarchy() || IsGateClosed()) return;
    // Writes fresh axes from the stick's travel, so the turn below starts from an unturned value.
    SimpleJoystick::OnDrag(event);
    // The angle offset belongs to this mode too: without ignorePower the axes stay as the drag set
    // them.
    if (!ignorePower) return;
    const float angle = useAngleOffset ? AngleOffset * engine::kDegToRad : 0;
    const float cosine = std::cos(angle), sine = std::sin(angle);
    const Vector2 axes = Axes();
    // A rotation by the angle: 90 degrees takes (1, 0) to (0, 1). Normalizing then drops the
    // strength, so with no angle (0.3, 0.4) becomes (0.6, 0.8).
    SetAxes(Vector2(axes.x * cosine - axes.y * sine, axes.y * cosine + axes.x * sine).Normalized());
}

}  // namespace rivod
