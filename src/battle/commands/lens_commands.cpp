// The commands that zoom and shake the camera. Their timers outlive the command's stop, but not the run.

#include "battle/timeline/host_cmt_base.h"
#include "characters/camera/camera_module.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "framework/timer/timer_mgr.h"

namespace rivod {
namespace {

using GameBase::Timer;

CameraModule& Module() {
    return base::Require(CameraModule::Current());
}

class LensCommand : public HostCmtBase {
protected:
    bool HasRunningTimer() const {
        bool running = false;
        m_timers.Foreach([&](Timer& timer) { running = running || !timer.IsFinish(); });
        return running;
    }

    GameBase::TimerMgr m_timers;

private:
    /// Undoes what the timers have done so far.
    virtual void Settle(CameraModule& module) = 0;

    void OnUpdate() final {
        if (!IsPause()) m_timers.OnUpdate(engine::Time::Delta());
    }

    void OnDisable() final {
        const auto module = CameraModule::Current();
        if (module && HasRunningTimer()) Settle(*module);
        m_timers.Clear();
    }
};

/// Takes the field of view from what it is at the trigger to an end value.
class CameraScaleTimer : public Timer {
public:
    CameraScaleTimer(float triggerTime, float endFov, float seconds)
        : Timer(triggerTime, kUnlimited), m_endFov(endFov), m_seconds(seconds) {}

private:
    void OnInit() override { m_startFov = Module().Fov; }

    void OnUpdate(float delta) override {
        const bool arrived = m_seconds <= m_time;
        Module().Fov = arrived ? m_endFov : engine::Lerp(m_startFov, m_endFov, m_time / m_seconds);
        if (arrived) Stop();
        m_time += delta;
    }

    float m_startFov = 0;
    float m_endFov;
    float m_seconds;
    float m_time = 0;
};

/// Zooms to a field of view and back. Without either duration each way takes half the window.
class HostCmtCameraScale : public LensCommand {
public:
    static void Describe(engine::Fields<HostCmtCameraScale>& fields) {
        fields.Include<HostCmtBase>()
            .Add("Fov", &HostCmtCameraScale::m_fov)
            .Add("FirstMotionDuration", &HostCmtCameraScale::m_firstDuration)
            .Add("LastMotionDuration", &HostCmtCameraScale::m_lastDuration);
    }

    void Play() override {
        LensCommand::Play();
        Module().SaveFov();
        // In a tight loop the last pass has not quite zoomed back yet.
        if (!HasRunningTimer()) m_restingFov = Module().LoadFov();

        const bool halves = m_firstDuration == 0 && m_lastDuration == 0;
        const float in = halves ? Duration() / 2 : m_firstDuration;
        const float out = halves ? Duration() / 2 : m_lastDuration;
        const auto zoomIn = std::make_shared<CameraScaleTimer>(0, m_fov, in);
        const auto zoomBack = std::make_shared<CameraScaleTimer>(Duration() - out, m_restingFov, out);
        m_timers.AddTimer(halves ? zoomBack : zoomIn);
        m_timers.AddTimer(halves ? zoomIn : zoomBack);
    }

private:
    void Settle(CameraModule& module) override { module.Fov = m_restingFov; }

    float m_fov = 1;
    float m_firstDuration = 0;
    float m_lastDuration = 0;

    float m_restingFov = 0;
};

enum class eShakeType { LeftAndRight, UpAndDown, ZoomInAndOut };

constexpr auto EnumNames(eShakeType) {
    using enum eShakeType;
    return engine::Names<eShakeType>(
        {{"LeftAndRight", LeftAndRight}, {"UpAndDown", UpAndDown}, {"ZoomInAndOut", ZoomInAndOut}});
}

void WriteShake(CameraModule& module, eShakeType type, float offset) {
    const auto camera = module.GetCamera();
    if (!camera) return;
    if (type == eShakeType::ZoomInAndOut) {
        module.FovOffset = offset * camera->FieldOfView();
    } else {
        const engine::Transform& node = *camera->GetTransform();
        module.ParentPosOffset = (type == eShakeType::LeftAndRight ? node.Right() : node.Up()) * offset;
    }
}

/// A sine wave whose amplitude changes steadily, but never past zero. Its last update leaves no offset.
class CameraShakeTimer : public Timer {
public:
    CameraShakeTimer(float seconds, eShakeType type, float amplitude, float frequency, float acceleration)
        : Timer(0, seconds),
          m_type(type),
          m_amplitude(amplitude),
          m_frequency(frequency),
          m_acceleration(acceleration),
          m_positive(amplitude >= 0) {}

private:
    void OnUpdate(float delta) override {
        m_amplitude += m_acceleration * delta;
        m_amplitude = m_positive ? std::max(m_amplitude, 0.f) : std::min(m_amplitude, 0.f);
        WriteShake(Module(), m_type, IsFinish() ? 0 : std::sin(m_time * m_frequency * 2 * engine::kPi) * m_amplitude);
        m_time += delta;
    }

    eShakeType m_type;
    float m_amplitude;
    float m_frequency;
    float m_acceleration;
    bool m_positive;
    float m_time = 0;
};

class HostCmtCameraShake : public LensCommand {
public:
    static void Describe(engine::Fields<HostCmtCameraShake>& fields) {
        fields.Include<HostCmtBase>()
            .Add("ShakeType", &HostCmtCameraShake::m_type)
            .Add("Amplitude", &HostCmtCameraShake::m_amplitude)
            .Add("Frequency", &HostCmtCameraShake::m_frequency)
            .Add("Acceleration", &HostCmtCameraShake::m_acceleration);
    }

    void Play() override {
        LensCommand::Play();
        m_timers.AddTimer(
            std::make_shared<CameraShakeTimer>(Duration(), m_type, m_amplitude, m_frequency, m_acceleration));
    }

private:
    void Settle(CameraModule& module) override { WriteShake(module, m_type, 0); }

    eShakeType m_type = eShakeType::UpAndDown;
    /// World units, or for a zoom a share of the field of view.
    float m_amplitude = 1;
    float m_frequency = 1;
    float m_acceleration = 0;
};

}  // namespace

RIVOD_COMPONENT(HostCmtCameraScale, "HostCmtCameraScale");
RIVOD_COMPONENT(HostCmtCameraShake, "HostCmtCameraShake");

}  // namespace rivod
