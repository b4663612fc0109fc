#pragma once

#include <memory>

#include "engine/core/core.h"

namespace rivod::engine {
class BoxCollider;
class Camera;
class Image;
}  // namespace rivod::engine

namespace rivod {

class TLPanRecognizer;

/// The background stays put, jumps under the finger, or jumps and then trails behind it.
enum class JoystickModeEnum { JME_Fix, JME_Free, JME_Follow };

constexpr auto EnumNames(JoystickModeEnum) {
    using enum JoystickModeEnum;
    return engine::Names<JoystickModeEnum>({{"JME_Fix", JME_Fix}, {"JME_Free", JME_Free}, {"JME_Follow", JME_Follow}});
}

/// A joystick that fades in for a pan anywhere on the screen. Knob and pointer are children of the background; the
/// pointer reaches to the left of its pivot.
class UI_Joystick_Ctrl : public engine::Component {
public:
    using Image = engine::Handle<engine::Image>;

    static void Describe(engine::Fields<UI_Joystick_Ctrl>& fields);

    /// A unit vector on the ground plane; zero at rest.
    engine::Vector3 Direction() const { return m_direction; }
    /// From 0 to 100. It keeps its last value at rest.
    float Power() const { return m_power; }
    void SetImage(Image background, Image knob, Image pointer);

    /// Gets the direction and the power at every move.
    base::Action<engine::Vector3, float> OnJoystickMoveFunc;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPan(TLPanRecognizer& pan);
    void OnPanCompleted(TLPanRecognizer&);
    void DragTo(engine::Vector2 screenPoint);
    engine::Vector2 FromBackground(engine::Vector2 screenPoint) const;
    void MoveBackground(engine::Vector2 offset);
    void PointAlong(engine::Vector2 travel);
    void Fade(std::initializer_list<Image> images, float from, float to) const;
    void FitCollider();
    void Rest(float fadeFrom);

    JoystickModeEnum m_mode = JoystickModeEnum::JME_Follow;
    float m_hideTime = 0.5f;
    float m_radius = 80;
    Image m_background, m_knob, m_pointer;

    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::BoxCollider> m_collider;
    std::shared_ptr<TLPanRecognizer> m_pan;
    bool m_panning = false;
    engine::Vector3 m_direction;
    float m_power = 0;
};

}  // namespace rivod
