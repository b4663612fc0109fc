#pragma once

#include <optional>

#include "engine/canvas/events/handlers.h"
#include "ui/joystick/virtual_axis.h"

namespace rivod::engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace rivod::engine

namespace rivod {

/// A set of bits.
enum class ControlMovementDirection { Horizontal = 1, Vertical = 2, Both = 3 };

constexpr auto EnumNames(ControlMovementDirection) {
    using enum ControlMovementDirection;
    return engine::Names<ControlMovementDirection>(
        {{"Horizontal", Horizontal}, {"Vertical", Vertical}, {"Both", Both}});
}

/// Moves a base and a stick, which are siblings, under the finger, and writes two virtual axes. It takes the touches
/// on its own object's graphic.
class SimpleJoystick : public engine::Component,
                       public engine::PointerUpHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerExitHandler,
                       public engine::DragHandler {
public:
    static void Describe(engine::Fields<SimpleJoystick>& fields);

    /// Makes the images' present places, moved by the offset, their rest positions. So calls add up.
    void SetBaseImageOffset(engine::Vector2 offset);
    void SetHideOnReleaseState(bool hide) { HideOnRelease = hide; }
    /// Opens or closes the gate of the pan-check mode; outside that mode it does nothing.
    void SetCanClick(bool canClick);

    void OnPointerUp(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;

    /// How far the stick travels. The axes stay scaled to the range that the joystick was created with.
    float MovementRange = 50;
    bool HideOnRelease = false;
    /// With SnapsToFinger, the base follows a finger that goes beyond the range.
    bool MoveBase = true;
    bool SnapsToFinger = true;
    /// Presses and drags count only while the gate is open. Hiding closes it.
    bool IsPanCheckMode = false;
    /// Downs, ups and exits also reach the object under the joystick.
    bool CanUIPenetrate = false;
    engine::Handle<engine::Image> JoystickBase;
    engine::Handle<engine::Image> Stick;
    engine::Handle<engine::Camera> CurrentEventCamera;
    // Only scripts use these two.
    engine::Handle<engine::Graphic> ClickBG;
    engine::Handle<engine::RectTransform> TouchZone;

protected:
    engine::Vector2 Axes() const { return m_value; }
    void SetAxes(engine::Vector2 value);
    bool IsGateClosed() const { return IsPanCheckMode && !m_canClick; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HasImages() const { return m_base && m_stick; }
    void Hide(bool hidden);
    void Recentre();
    void SnapToFinger(const engine::PointerEventData& event);
    void PlaceUnderFinger(engine::RectTransform& image, const engine::PointerEventData& event);
    engine::Vector2 KeepStickInRange();
    template <class... Handlers>
    void Forward(engine::PointerEventData& event, void (Handlers::*... methods)(engine::PointerEventData&));

    std::string m_horizontalAxisName{VirtualAxis::kHorizontal};
    std::string m_verticalAxisName{VirtualAxis::kVertical};
    ControlMovementDirection m_moveAxis = ControlMovementDirection::Both;
    engine::Vector2 m_baseImageOffset;

    engine::Handle<engine::RectTransform> m_base, m_stick;
    engine::Vector2 m_baseRest, m_stickRest;
    /// What the stick's travel is measured from.
    engine::Vector2 m_centre;
    float m_oneOverRange = 0;
    engine::Vector2 m_value;
    std::optional<VirtualAxis> m_horizontal, m_vertical;
    bool m_snapped = false;
    bool m_canClick = false;
    bool m_forwarding = false;
};

/// The joystick of the scenes, whose axes can be a pure direction, turned to suit the camera.
class CustomJoystick : public SimpleJoystick {
public:
    static void Describe(engine::Fields<CustomJoystick>& fields);

    void OnDrag(engine::PointerEventData& event) override;

    /// Makes the axes a unit direction. The angle counts only then.
    bool ignorePower = true;
    bool useAngleOffset = false;
    /// Degrees, anticlockwise.
    float AngleOffset = 0;
    /// Only scripts use it.
    int partNum = 0;
};

}  // namespace rivod
