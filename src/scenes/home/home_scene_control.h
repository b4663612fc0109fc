#pragma once

#include <string>
#include <vector>

#include "characters/doll/scene_doll_base.h"
#include "scenes/common/scene_gestures.h"
#include "scenes/common/scene_rays.h"
#include "scenes/common/walkers.h"
#include "script/variant.h"

namespace rivod {

/// The player's private room: the own character stands among objects that can be tapped.
class GameHomeSceneControl : public SceneDollBase {
public:
    static void Describe(engine::Fields<GameHomeSceneControl>& fields);

    /// Empty without one.
    static engine::Handle<GameHomeSceneControl> GetInst();

    /// Replaces the character, which stands at its root. Scripts also pass a name and a position, which are not read.
    void CreateHomePlayer(const std::string& modelName, int modelScale, int userId, const std::string&,
                          engine::Vector3);
    void ReleaseObj();
    /// Makes the character the only shadow caster.
    void ResetModelShadowCaster();
    /// Hiding makes the room's objects untappable and hides the bubbles, and with `alsoPlayer` the character.
    /// Throws Error when the objects' root has no child.
    void SetCanHideObjShowState(bool show, bool alsoPlayer);

    /// Reports the name of the first hit, the nearest; for no hits, the name that it reported before.
    void OnClickObjFunc(const std::vector<engine::RayHit>& hits);
    void AddExcludeOnUIModuleList(const std::string& moduleName);

    /// Gets ClickObjParam after a tap that hit something.
    base::Action<script::Variant> GetClickObjFun;
    std::optional<std::string> ClickObjParam;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnModelLoaded(engine::Handle<DollControl> doll);
    void OnTap(TLTapRecognizer& tap);

    engine::Handle<engine::Transform> m_OwnHeroRoot;
    /// Its first child holds what can be tapped.
    engine::Handle<engine::Transform> m_SceneObjsRoot;
    Walker m_OwnPlayerMoveCtrl;
    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    SceneRays m_rays;
};

}  // namespace rivod
