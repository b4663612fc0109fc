#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace rivod::engine {
class AudioSource;
}

namespace rivod {

class BezierCurve;

enum class HeadLookCameraType { None, Player, Point, Area };

constexpr auto EnumNames(HeadLookCameraType) {
    using enum HeadLookCameraType;
    return engine::Names<HeadLookCameraType>({{"None", None}, {"Player", Player}, {"Point", Point}, {"Area", Area}});
}

/// How the follow camera frames the player: by default, inside an area, or at a point of interest.
/// Angles are degrees, and speeds factors per second.
struct HeadLookCameraConfig {
    static void Describe(engine::Fields<HeadLookCameraConfig>& fields);

    /// Leaves name, level, change speed, the two percentages and the curve points at their defaults.
    static HeadLookCameraConfig CopyOf(const HeadLookCameraConfig& source);

    std::optional<std::string> m_Name;
    HeadLookCameraType m_HeadLookCameraType = HeadLookCameraType::None;
    /// Among areas, the highest wins.
    int m_Level = 0;
    float m_CameraFOV = 45;
    /// For a point of interest.
    float m_Distance = 20;
    float m_YawAngle = -15;
    float m_PitchAngle = 30;
    float m_CameraSpeed = 10;
    /// Of the blend towards this configuration.
    float m_ChangeSpeed = 1;
    /// The nearest zoom, in percent.
    float m_DistancePectMin = 20;
    engine::Vector3 m_CameraLookOffset;
    /// Seconds from the tap on a point of interest to its action; below 0 there is none.
    float m_ActionTimeDelay = -1;
    /// The zone's sound; below 0 there is none.
    int m_AudioID = -1;
    /// The farthest that it is heard from.
    float m_MaxDis = -1;
    /// For each point of the zoom curve, its local position and then its handle.
    std::vector<engine::Vector3> CurvePoints;
    /// The share of m_Distance that is used, in percent.
    float m_DistancePect = 100;
    bool m_HasCurve = false;
};

/// Carries a configuration in a scene, with its zoom curve and its zone sound.
class HeadLookCameraConfigObj : public engine::Component {
public:
    static void Describe(engine::Fields<HeadLookCameraConfigObj>& fields);

    /// The child "CurveRoot", made when missing.
    engine::Handle<engine::SceneObject> CurveRootObj();
    engine::Handle<BezierCurve> Curve() const { return m_Curve; }
    bool HasCurve() const { return Config().m_HasCurve; }
    void SetHasCurve(bool hasCurve);
    /// Builds the default curve unless there is one, or removes it, as HasCurve says.
    void ResetCurve();
    /// A list that does not hold two vectors for each of the curve's points is ignored.
    void LerpToNewCurve(std::span<const engine::Vector3> points, float t);

    void PlaySound();
    void StopSound();

    /// Throws Error when a script has cleared m_Config.
    HeadLookCameraConfig& Config() const { return base::Require(m_Config); }

    /// Whether a tap makes this the camera's target.
    bool m_IsSetConfigToTarget = true;
    std::shared_ptr<HeadLookCameraConfig> m_Config = std::make_shared<HeadLookCameraConfig>();

private:
    void OnCreate() override;
    void OnBeforeWrite() override;
    void OnAfterRead() override;

    /// m_Config as content and clones see it, so that a clone gets a record of its own.
    HeadLookCameraConfig m_storedConfig;
    engine::Handle<BezierCurve> m_Curve;
    engine::Handle<engine::SceneObject> m_CurveRootObj;
    engine::Handle<engine::AudioSource> m_SoundPlayObj;
};

}  // namespace rivod
