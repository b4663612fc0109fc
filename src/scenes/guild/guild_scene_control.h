#pragma once

#include <string>
#include <vector>

#include "scenes/common/hub_scene.h"
#include "scenes/common/scene_gestures.h"
#include "scenes/common/scene_rays.h"
#include "script/variant.h"

namespace rivod {

/// The guild's hall, where its members, the own player among them, walk about and talk.
class GameGuildSceneControl : public HubScene {
public:
    GameGuildSceneControl();

    /// The one that was made or enabled last; empty without one.
    static engine::Handle<GameGuildSceneControl> GetInst();

    /// Replaces a character of that id. Others than the own player may wander between the registered points.
    void CreateOtherPlayer(const std::string& modelName, int modelScale, int userId, const std::string& name,
                           engine::Vector3 position, bool wanders, int hpOffsetY, bool isOwn);
    void RemoveOnePlayer(int userId) { Remove(m_AllPlayerMoveCtrlDic, userId, true); }
    void RemoveAllPlayer();
    /// Releases characters, timers and shadow casters. The wander points stay.
    void Release();

    /// Registers a wander point; the first of an id stays.
    void SetSceneObjPos(int id, engine::Handle<engine::Transform> point) { m_SceneObjsDic.Add(id, point); }
    /// False, and zero, for an unknown id.
    bool GetSceneObjPos(int id, engine::Vector3& position) const;

    /// Reports the name of the LAST hit, the farthest; for no hits, the name that it reported before.
    void OnClickObjFunc(const std::vector<engine::RayHit>& hits);
    /// Gets the point where the touch began, at every move of a drag.
    void SetPanLeftCallbackFunc(base::Action<engine::Vector2> callback) { m_PanLeftCallback = std::move(callback); }
    void SetJoyStickUIPenetrateArea(float width, float height) { m_passThrough.size = {width, height}; }
    void AddExcludeOnUIModuleList(const std::string& moduleName);

    /// Gets ClickObjParam after a tap that hit something.
    base::Action<script::Variant> GetClickObjFun;
    std::optional<std::string> ClickObjParam;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnTap(TLTapRecognizer& tap);
    engine::Handle<engine::Transform> DrawWanderPoint() const;

    base::OrderedMap<int, engine::Handle<engine::Transform>> m_SceneObjsDic;
    base::Action<engine::Vector2> m_PanLeftCallback;
    SceneGesture<TLTapRecognizer> m_TapRecognizer;
    TouchDrag m_drag;
    PassThroughArea m_passThrough;
    SceneRays m_rays;
};

}  // namespace rivod
