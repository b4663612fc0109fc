#pragma once

#include "engine/core/scene_object.h"
#include "scenes/common/scene_gestures.h"
#include "script/script_ref.h"

namespace rivod {

class AdventureMapCtrl;
class LerpMoveCamera;

/// The boss view over the world map: flies the camera from the map to a boss and back, and reports taps on bosses.
class AdvChallengeCtrl : public engine::Component {
public:
    static constexpr int kBossLayer = 17;

    static void Describe(engine::Fields<AdvChallengeCtrl>& fields);

    /// Suspends the map and goes to the child "CameraAnchors/boss_<id>"; without that child nothing happens.
    void Focus(int cloneId, bool immediate);
    /// The map resumes on arrival. Without an earlier Focus that is at once, and leaves the map's taps off.
    void Back();
    /// Returns to the map and lets go of the script.
    void Reset();
    /// Shows the bosses in place of the map's entry object and turns the map's taps off, or the reverse.
    void SetEnableCtrl(bool enable);
    /// Where a boss's model stands; empty for an unknown id.
    engine::Handle<engine::Transform> GetBossAnchor(int id) const;

    script::ScriptTableRef LuaSelf;
    /// Gets LuaSelf and the name of the tapped object.
    script::ScriptFunctionRef TapAction;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnTap(TLTapRecognizer& tap);
    void OnMoveFinished();

    engine::Handle<AdventureMapCtrl> m_kMapCtrl;
    engine::Handle<engine::SceneObject> m_kMapFuncEnter;
    engine::Handle<engine::Transform> m_kBossAnchors;
    engine::Handle<LerpMoveCamera> m_kCamLerp;

    /// The map on the object "Vellmoor", whose curve the way back leads to.
    engine::Handle<AdventureMapCtrl> m_MapCtrl;
    /// Where it leads without one.
    engine::Vector3 m_kRawPos;
    engine::Quaternion m_kRawRot;
    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    bool m_isBack = false;
    bool m_isMoved = false;
};

}  // namespace rivod
