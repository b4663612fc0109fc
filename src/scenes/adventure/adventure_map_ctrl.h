#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "scenes/common/scene_gestures.h"
#include "script/script_ref.h"

namespace rivod {

class BezierCurve;
class CameraModule;

/// The world map of the adventure areas. Dragging moves its camera along the scene's curve, and a tap reports the name
/// of what it hit.
class AdventureMapCtrl : public engine::Component {
public:
    using TapAction = base::Action<script::ScriptTableRef, std::string>;

    static void Describe(engine::Fields<AdventureMapCtrl>& fields);

    void InitCallback(TapAction onTap, script::ScriptTableRef self);
    /// Enabling the component turns taps on, and a disabled one takes none.
    void SetEnableTap(bool enable);

    /// Where on the curve the camera is heading, from 0 to 1.
    float CurvePect() const { return m_CurvePect; }
    void SetCurvePect(float share);

    // Every call takes one step of the glide. Both throw Error in a scene without a curve.
    void GetCurrentCamPosAndRot(engine::Vector3& position, engine::Vector3& angles);
    void GetCurrentCamPosAndRot(engine::Vector3& position, engine::Quaternion& rotation);

    /// Whether the camera follows the curve.
    bool IsCanMoveCamera = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void OnTap(TLTapRecognizer& tap);
    void OnPan(TLPanRecognizer& pan);

    /// Pixels of drag for the whole curve.
    float m_CurvePectSpeed = 1000;
    float m_CameraLerpSpeed = 5;
    float m_CurvePect = 0;
    /// Where the glide has got to.
    float m_CurvePectTemp = 0;

    std::shared_ptr<CameraModule> m_CamModule;
    engine::Handle<BezierCurve> m_Curve;
    SceneGesture<TLPanRecognizer> m_PanRecognizer;
    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    TapAction m_kEventClickMapFunc;
    script::ScriptTableRef m_LuaScripSelf;
};

/// Tells the scripts where on the map's curve an area is seen best.
class DungeonMapPect : public engine::Component {
public:
    static void Describe(engine::Fields<DungeonMapPect>& fields);

    /// -1 when the scene gives none.
    float AreaPect() const { return m_AreaPect; }

private:
    float m_AreaPect = -1;
};

}  // namespace rivod
