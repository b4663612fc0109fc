/*
 * Turns a pan gesture into a direction and a power and moves the joystick's images to match. The
 * recognizer is registered from OnEnable to OnDisable. The first OnPan of a gesture places the
 * background and fades the images in; DragTo then handles that call and the later ones, and
 * OnPanCompleted puts the knob back and fades out. m_panning tells the first call from the rest
 * and makes a completion without a pan do nothing. Finger positions are measured in the
 * background's local space, so moving the background changes them.
 */
#include "ui/joystick/pan_joystick.h"

#include "engine/canvas/graphics/image.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/tween/canvas_tweeners.h"
#include "framework/touch/tap_loom.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Vector2;

constexpr float kMinimumPanCm = 0.1f;
constexpr float kFaintAlpha = 0.15f;
// Keeps the fade's duration above zero when m_hideTime is 0.
constexpr float kShortestFade = 0.001f;
constexpr float kFullPower = 100;

}  // namespace

RIVOD_COMPONENT(UI_Joystick_Ctrl, "UI_Joystick_Ctrl");

void UI_Joystick_Ctrl::Describe(engine::Fields<UI_Joystick_Ctrl>& fields) {
    fields.Add("m_eMode", &UI_Joystick_Ctrl::m_mode)
        .Add("m_HideTime", &UI_Joystick_Ctrl::m_hideTime)
        .Add("m_Radium", &UI_Joystick_Ctrl::m_radius)
        .Add("Image_Bg", &UI_Joystick_Ctrl::m_background)
        .Add("Image_Fg", &UI_Joystick_Ctrl::m_knob)
        .Add("Image_Point", &UI_Joystick_Ctrl::m_pointer);
}

void UI_Joystick_Ctrl::OnCreate() {
    FitCollider();
    // A fade from 0 to 0 makes the images invisible from the outset.
    Rest(0);
    m_camera = UIManager::UICamera();
}

void UI_Joystick_Ctrl::OnEnable() {
    m_pan = std::make_shared<TLPanRecognizer>(kMinimumPanCm);
    m_pan->MoveIsCheckStationary = true;
    m_pan->gestureRecognizedEvent += engine::Bind(this, &UI_Joystick_Ctrl::OnPan);
    m_pan->gestureCompleteEvent += engine::Bind(this, &UI_Joystick_Ctrl::OnPanCompleted);
    TapLoom::addGestureRecognizer(m_pan);
}

void UI_Joystick_Ctrl::OnDisable() {
    const auto pan = std::exchange(m_pan, nullptr);
    if (!pan) return;
    TapLoom::removeGestureRecognizer(pan);
    // No completion will come for a pan that is under way.
    OnPanCompleted(*pan);
}

void UI_Joystick_Ctrl::SetImage(Image background, Image knob, Image pointer) {
    m_background = background;
    m_knob = knob;
    m_pointer = pointer;
    FitCollider();
}

void UI_Joystick_Ctrl::FitCollider() {
    if (!m_background) return;
    m_collider = Object()->GetOrAddComponent<engine::BoxCollider>();
    // The touch area is taken from the background's parent, not from the background itself.
    if (const auto area = m_background->GetTransform()->Parent().As<engine::RectTransform>()) {
        m_collider->SetSize(area->Size().XYZ());
    }
}

void UI_Joystick_Ctrl::OnPan(TLPanRecognizer& pan) {
    if (!m_camera || !m_background || !m_knob) return;
    // The exchange gives the old value, so this block runs only for the first call of a gesture.
    if (!std::exchange(m_panning, true)) {
        // The finger's offset from the background is just the distance that the background has to
        // move to lie under it.
        if (m_mode != JoystickModeEnum::JME_Fix) MoveBackground(FromBackground(pan.touchLocation()));
        Fade({m_background, m_knob, m_pointer}, kFaintAlpha, 1);
    }
    DragTo(engine::Input::MousePosition());
}

void UI_Joystick_Ctrl::OnPanCompleted(TLPanRecognizer&) {
    if (!std::exchange(m_panning, false)) return;
    if (m_knob) m_knob->GetTransform()->SetLocalPosition({});
    // OnJoystickMoveFunc is not called for the release. A listener learns of it from Direction().
    m_direction = {};
    Rest(kFaintAlpha);
}

void UI_Joystick_Ctrl::Rest(float fadeFrom) {
    Fade({m_background, m_knob}, fadeFrom, 0);
    // The pointer is switched off at once, not faded. PointAlong switches it on again.
    if (m_pointer) m_pointer->Object()->SetActive(false);
}

void UI_Joystick_Ctrl::DragTo(Vector2 screenPoint) {
    const Vector2 finger = FromBackground(screenPoint);
    // With a radius of 80 and the finger at (120, 0), travel is (80, 0) and the power 100. In
    // follow mode the background moves by the remaining (40, 0), which leaves the finger exactly
    // one radius away. At (40, 0) nothing is cut off and the power is 50.
    const Vector2 travel = Vector2::ClampLength(finger, m_radius);
    if (m_mode == JoystickModeEnum::JME_Follow) MoveBackground(finger - travel);
    m_knob->GetTransform()->SetLocalPosition(travel.XYZ());
    PointAlong(travel);

    const Vector2 direction = travel.Normalized();
    // The screen's y becomes z, as the direction lies on the ground plane.
    m_direction = {direction.x, 0, direction.y};
    m_power = m_radius > 0 ? travel.Length() * kFullPower / m_radius : 0;
    OnJoystickMoveFunc(m_direction, m_power);
}

Vector2 UI_Joystick_Ctrl::FromBackground(Vector2 screenPoint) const {
    return m_background->GetTransform()->InverseTransformPoint(m_camera->ScreenToWorldPoint(screenPoint.XYZ())).XY();
}

void UI_Joystick_Ctrl::MoveBackground(Vector2 offset) {
    const auto background = m_background->GetTransform();
    background->SetLocalPosition(background->LocalPosition() + offset.XYZ());
    // The touch area moves by the same offset, so it stays around the background.
    if (m_collider) m_collider->SetCenter(m_collider->Center() + offset.XYZ());
}

void UI_Joystick_Ctrl::PointAlong(Vector2 travel) {
    if (!m_pointer) return;
    const bool shown = travel.x != 0 && travel.y != 0;
    if (shown) {
        const auto rect = m_pointer->GetRectTransform();
        rect->SetSizeKeepingAnchors(engine::Axis::Horizontal, travel.Length());
        // The half turn is needed because the image extends to the left. Travel to the upper right
        // at 45 degrees gives -135, which swings the image to that side.
        rect->SetLocalEulerAngles({0, 0, std::atan2(travel.y, travel.x) * engine::kRadToDeg - 180});
    }
    m_pointer->Object()->SetActive(shown);
}

void UI_Joystick_Ctrl::Fade(std::initializer_list<Image> images, float from, float to) const {
    for (const Image image : images) {
        // Images that are not set are skipped, so the pointer is optional here.
        if (image) engine::TweenAlpha::Begin(image->Object(), from, to, std::max(m_hideTime, kShortestFade));
    }
}

}  // namespace rivod
