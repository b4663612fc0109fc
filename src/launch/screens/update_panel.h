#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "launch/screens/loading_pictures.h"

namespace rivod::engine {
class Slider;
class Text;
class Tweenable;
}  // namespace rivod::engine

namespace rivod {

struct LoadingLinks;

enum class UIResUpdateStateEnum {
    None,
    ConnectServer,
    FirstRunUnzip,
    VerifyFiles,
    ResTryUpdate,
    ResUpdating,
    ForceUpdate,
    CloseServer,
    LoadResource
};

/// The screen between the logo and the login panel. It shows what the launch is doing, and runs its main routine:
/// connect, unpack, maintenance notice, update, hand-over.
class UI_ResUpdate_Panel_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_ResUpdate_Panel_Update>& fields);

    /// Runs the main routine from its start, in place of one that is still running.
    void StartConnectServer();
    void StartReDownload();

    UIResUpdateStateEnum State() const { return m_UI_State; }
    /// Shows the lines and the bar that belong to the state.
    void ChangeState(UIResUpdateStateEnum state);
    /// The state decides which line the detail goes to, if any.
    void SetText(const std::string& description, const std::string& detail = {});
    void SetProcessBar(float value);
    void SetProcessBarShow(bool show);

    LoadingPictures& Pictures() { return m_pictures; }
    void SetLoadingImageState(const LoadingLinks& links, int secondsPerPicture);
    /// Does nothing unless the operator has turned the links on.
    void SetShowJumpButton(bool show);

    void CloseUI();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override { m_pictures.Update(); }
    void OnDestroy() override;

    engine::Routine Run();
    engine::Routine ConnectStep();
    engine::Routine DownloadStep();
    engine::Routine LoginStep();
    void ApplyLaunchFiles();
    bool ShowMaintenanceNotice();
    void MoveBar(float to, float seconds);
    void ButtonFunc(engine::Handle<engine::SceneObject> button);

    engine::Handle<engine::Text> Text_LoadingDescribe;
    engine::Handle<engine::Text> Text_LoadingSpeed;
    engine::Handle<engine::Text> Text_LoadingFileName;
    engine::Handle<engine::Slider> Slider_ProcessBar;
    engine::Handle<engine::SceneObject> m_ObjProcessBar;
    engine::Handle<engine::SceneObject> Button_ResetCache;
    engine::Handle<engine::Text> Text_ResetCache;
    engine::Handle<engine::SceneObject> Node_LoadingImg;
    engine::Handle<engine::Image> Image_Loading;
    engine::Handle<engine::SceneObject> Button_LoadingImg;
    std::vector<engine::Handle<engine::SceneObject>> Button_Jump;
    std::vector<engine::Handle<engine::Text>> Text_Jump;

    UIResUpdateStateEnum m_UI_State = UIResUpdateStateEnum::None;
    LoadingPictures m_pictures;
    std::shared_ptr<engine::Tweenable> m_barTween;
    bool m_barArrived = false;
    int m_ShowImageType = 0;
    std::array<std::string, 2> m_JumpButtonUrl{"https://example.com/rivod", "https://example.com/rivod/download"};
};

}  // namespace rivod
