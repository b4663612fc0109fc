#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace rivod::engine {
class Animation;
class Camera;
class RenderTexture;
class SkinnedMeshRenderer;
}  // namespace rivod::engine

namespace rivod {

/// Freezes the picture on the mesh of an animated cut screen, and plays that in front of everything while the world
/// behind it changes. It loads its templates in its first frame.
class UI_SwitchScreen_Update : public engine::Component {
public:
    /// Made on first use, beside the interface camera.
    static engine::Handle<UI_SwitchScreen_Update> Instance();
    /// For the templates that are loaded from now on.
    static void SetPrefabName(const std::string& name, const std::string& doorName);
    /// Drops a running transition without its action, and gives the templates back.
    static void ReleaseAll();

    /// The camera added first is drawn on top.
    void AddCamera(engine::Handle<engine::Camera> camera);
    void ClearCamera() { m_CamToRenderList.clear(); }
    /// The capture's depth bits, and its height in pixels.
    void SetSwitchScreenParam(int depth, int height);
    void SetBlackBGShow(bool show);

    /// Before the cut screen has arrived nothing is shown, and `onEnd` runs after the two delays.
    void DoCaptureAndPlay(float startDelay, float endDelay, bool autoCloseBlackBG, base::Action<> onEnd);
    void DelayCallLuaFunction(float triggerTime, base::Action<> action);

private:
    void OnStart() override;
    void OnUpdate() override;

    void CreateShowCamera();
    engine::Handle<engine::SceneObject> AddHiddenInstance(engine::Handle<engine::SceneObject> prefab);
    void CreateBlackBG();
    void PrepareDoor(engine::Handle<engine::SceneObject> prefab);
    void PrepareCutScreen(engine::Handle<engine::SceneObject> prefab);
    void FitCutScreen();
    void Capture();
    void DropCapture();
    void Finish(bool closeBlackBG, const base::Action<>& onEnd);

    std::vector<engine::Handle<engine::Camera>> m_CamToRenderList;
    int m_Depth = 24;
    int m_Height = 320;
    std::shared_ptr<engine::RenderTexture> m_rt;

    engine::Handle<engine::Camera> m_ShowCamera;
    engine::Handle<engine::SceneObject> m_BlackBG;
    engine::Handle<engine::SceneObject> m_ObjDoor;
    engine::Handle<engine::SceneObject> m_ObjSS;
    engine::Handle<engine::SkinnedMeshRenderer> m_SRender;
    engine::Handle<engine::Animation> m_ani;
    float m_movieTimeLength = 0;
};

}  // namespace rivod
