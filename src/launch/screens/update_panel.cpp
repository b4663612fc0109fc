/*
 * Drives the update screen and the launch sequence behind it, from the first connection to the
 * login panel. Run is the main routine: it connects, applies the launch files, prepares the store,
 * and then stops at a maintenance notice or goes on to the download and the login. ChangeState
 * decides which texts are visible and whether the bar is, while SetText and OnUpdate go by the
 * same m_UI_State. The maintenance notice's button starts the whole sequence again.
 */
#include "launch/screens/update_panel.h"

#include "engine/assets/bundle.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/core.h"
#include "engine/core/port.h"
#include "engine/platform/application.h"
#include "engine/tween/tween.h"
#include "framework/panel/lua_behaviour.h"
#include "framework/text/string_const.h"
#include "launch/config/debug_config.h"
#include "launch/config/notice_config.h"
#include "launch/ports.h"
#include "launch/update/bundle_load_manager.h"
#include "launch/update/launch_manager.h"
#include "launch/update/prompts.h"
#include "launch/update/resource_update_module.h"
#include "resources/store/local_store.h"
#include "ui/panels/panel_manager.h"

namespace rivod {
namespace {

using Panel = UI_ResUpdate_Panel_Update;
using enum UIResUpdateStateEnum;

bool IsOneOf(UIResUpdateStateEnum state, std::initializer_list<UIResUpdateStateEnum> states) {
    return std::ranges::find(states, state) != states.end();
}

}  // namespace

RIVOD_COMPONENT(UI_ResUpdate_Panel_Update, "UI_ResUpdate_Panel_Update");

void Panel::Describe(engine::Fields<Panel>& fields) {
    fields.Add("describe", &Panel::Text_LoadingDescribe)
        .Add("speed", &Panel::Text_LoadingSpeed)
        .Add("fileName", &Panel::Text_LoadingFileName)
        .Add("bar", &Panel::Slider_ProcessBar)
        .Add("barRoot", &Panel::m_ObjProcessBar)
        .Add("resetCacheButton", &Panel::Button_ResetCache)
        .Add("resetCacheText", &Panel::Text_ResetCache)
        .Add("pictureNode", &Panel::Node_LoadingImg)
        .Add("picture", &Panel::Image_Loading)
        .Add("pictureButton", &Panel::Button_LoadingImg)
        .Add("jumpButtons", &Panel::Button_Jump)
        .Add("jumpTexts", &Panel::Text_Jump);
}

void Panel::OnCreate() {
    Text_ResetCache->SetText(prompts::Get(prompts::kClearCache));
    if (Node_LoadingImg) Node_LoadingImg->SetActive(false);
}

void Panel::OnStart() {
    const auto behaviour = Object()->GetOrAddComponent<HostFramework::LuaBehaviour>();
    const auto onClick = engine::Bind(this, &Panel::ButtonFunc);
    behaviour->AddClick(Button_LoadingImg, onClick);
    behaviour->AddClick(Button_ResetCache, onClick);
    // The jump buttons stay hidden until SetShowJumpButton shows them, but their clicks are bound
    // now.
    for (const auto button : Button_Jump) {
        button->SetActive(false);
        behaviour->AddClick(button, onClick);
    }
    m_pictures.Load(Image_Loading);
}

void Panel::OnUpdate() {
    // Only a running download feeds the bar from here. Doing so in other states would stop the
    // tween of MoveBar on every frame.
    if (m_UI_State == ResUpdating) SetProcessBar(BundleLoadManager::GetInst()->LoadedProcess());
}

void Panel::ButtonFunc(engine::Handle<engine::SceneObject> button) {
    if (button == Button_ResetCache) return ResourceUpdateModule::DeleteLocalCacheDialog(false);
    if (button == Button_LoadingImg) return m_pictures.ShowNextLoadingImage();
    // Button and link are paired by index, so nothing opens unless there is exactly one link for
    // each button.
    if (Button_Jump.size() != m_JumpButtonUrl.size()) return;
    for (std::size_t i = 0; i < Button_Jump.size(); ++i) {
        if (button == Button_Jump[i]) engine::Application::OpenUrl(m_JumpButtonUrl[i]);
    }
}

// ResUpdating, for example, shows the description, the speed and the bar, and LoadResource only
// the description. ForceUpdate is in none of the lists, so it hides all of them.
void Panel::ChangeState(UIResUpdateStateEnum state) {
    m_UI_State = state;
    const bool hasBar = IsOneOf(state, {ConnectServer, FirstRunUnzip, VerifyFiles, ResTryUpdate, ResUpdating});
    Text_LoadingDescribe->Object()->SetActive(hasBar || state == LoadResource);
    Text_LoadingFileName->Object()->SetActive(IsOneOf(state, {FirstRunUnzip, VerifyFiles}));
    Text_LoadingSpeed->Object()->SetActive(state == ResUpdating);
    SetProcessBarShow(hasBar);
}

void Panel::SetText(const std::string& description, const std::string& detail) {
    // The description is hidden in this state, and late progress messages are dropped.
    if (m_UI_State == ForceUpdate) return;
    Text_LoadingDescribe->SetText(description);
    // Connecting has no detail line. Elsewhere the detail goes to the speed text during a download
    // and to the file name otherwise, even if that text is hidden.
    if (m_UI_State == ConnectServer) return;
    (m_UI_State == ResUpdating ? Text_LoadingSpeed : Text_LoadingFileName)->SetText(detail);
}

void Panel::SetProcessBar(float value) {
    // A tween still running would overwrite the value set here on its next step.
    if (m_barTween) std::exchange(m_barTween, nullptr)->Stop();
    Slider_ProcessBar->SetValue(value);
}

// Moves the bar evenly and sets m_barArrived at the end. A tween that is still running is not
// stopped here, so the earlier move must have arrived or been ended by SetProcessBar.
void Panel::MoveBar(float to, float seconds) {
    using Tween = engine::Tween<float>;
    m_barArrived = false;
    const auto tween = Tween::Create(Slider_ProcessBar, &engine::Slider::Value, &engine::Slider::SetValue, to, seconds);
    // The handler keeps a handle and checks it, because the panel may be destroyed before the
    // tween completes.
    tween->SetEaseType(engine::EaseType::Linear)->SetCompletionHandler([self = engine::Handle(this)](const auto&) {
        if (self) self->m_barArrived = true;
    });
    tween->Start();
    m_barTween = tween;
}

void Panel::SetProcessBarShow(bool show) {
    m_ObjProcessBar->SetActive(show);
}

void Panel::SetLoadingImageState(const LoadingLinks& links, int secondsPerPicture) {
    m_pictures.SetInterval(static_cast<float>(secondsPerPicture));
    m_ShowImageType = links.type;
    // An empty link keeps the address that is already there.
    if (!links.url1.empty()) m_JumpButtonUrl[0] = links.url1;
    if (!links.url2.empty()) m_JumpButtonUrl[1] = links.url2;
}

void Panel::SetShowJumpButton(bool show) {
    // Type 0 turns the call into a no-op, so it doesn't hide the buttons either.
    if (m_ShowImageType == 0) return;
    for (const auto button : Button_Jump) button->SetActive(show);
}

void Panel::CloseUI() {
    HostFramework::PanelManager::ClosePanelUI(Object());
}

void Panel::OnDestroy() {
    // Assets that only this panel used can be dropped once it goes. At quit the process ends
    // anyway.
    if (!engine::Runtime::Current().IsQuitting()) engine::UnloadUnusedAssets();
}

void Panel::StartConnectServer() {
    // A retry may come while an earlier Run is still waiting; without this, two sequences would
    // drive the same screen.
    StopAllRoutines();
    StartRoutine(Run());
}

// Repeats the download alone, without connecting again or preparing the store.
void Panel::StartReDownload() {
    StartRoutine(DownloadStep());
}

engine::Routine Panel::Run() {
    ResourceUpdateModule::ReadStore();
    co_await ConnectStep();
    // A failed connection ends the routine here, and StartConnectServer begins it anew.
    if (!LaunchManager::Instance().IsGetGroupOk()) co_return;

    ApplyLaunchFiles();
    co_await ResourceUpdateModule::PrepareStore();
    if (ResourceUpdateModule::IsMiniClient()) SetShowJumpButton(true);
    // Follows PrepareStore, so that it reads from a store that is ready.
    LocalStore::Current().ReadFileTxtVerify();

    // Clears the screen and mutes SetText in case a notice comes up. Without a notice,
    // DownloadStep sets the next state at once.
    ChangeState(ForceUpdate);
    if (ShowMaintenanceNotice()) co_return;
    co_await DownloadStep();
    // The download step can also return with the resources not ready, and then the login must not
    // open.
    if (ResourceUpdateModule::GetInst()->IsDown()) co_await LoginStep();
}

engine::Routine Panel::ConnectStep() {
    ChangeState(ConnectServer);
    SetText(prompts::Get(prompts::kConnecting));
    // On a retry this also stops a tween left over from the run before.
    SetProcessBar(0);
    MoveBar(0.9f, 1);
    co_await LaunchManager::Instance().Connect();
    while (!m_barArrived) co_await engine::NextFrame{};
    // Not awaited: the step returns while the bar covers its last tenth.
    MoveBar(1, 0.1f);
}

void Panel::ApplyLaunchFiles() {
    if (DebugConfig::Instance().GetConfigType() == "ios_sp") {
        StringConst::SetLanguageName("IOSSP_CN");
        ResourceUpdateModule::SetIOSSPMode(true);
    }
    constexpr std::array kLabels{prompts::kFirstLink, prompts::kSecondLink};
    // The smaller count limits the loop, so a panel with one text gets just the first label, and
    // texts beyond the second keep their own.
    for (std::size_t i = 0; i < std::min(Text_Jump.size(), kLabels.size()); ++i) {
        Text_Jump[i]->SetText(prompts::Get(kLabels[i]));
    }
}

// True means that a notice is up and Run has to stop; its button then carries the launch on.
bool Panel::ShowMaintenanceNotice() {
    NoticeConfig& notices = NoticeConfig::Instance();
    // The operator's testers pass the maintenance with this file.
    if (std::filesystem::exists(engine::Application::PersistentDataPath() + "/qv.tmp")) return false;
    if (!notices.CheckNoticeExist(NoticeInfoType::CloseServerNotice)) return false;
    m_pictures.PausePlayLoadingImage();
    // The notice can outlive this panel, so the handler closes the notice first and checks the
    // handle before using the panel. Starting over from the connection also brings Run back to
    // this check, so the notice returns while maintenance lasts.
    const auto tryAgain = [self = engine::Handle(this)](engine::Handle<engine::SceneObject>) {
        NoticeConfig::Instance().CloseNoticeUI();
        if (!self) return;
        self->m_pictures.StartPlayLoadingImage(false);
        self->StartConnectServer();
    };
    return notices.ShowNoticeUI(NoticeInfoType::CloseServerNotice, tryAgain, "", "", false);
}

engine::Routine Panel::DownloadStep() {
    ChangeState(ResTryUpdate);
    co_await LaunchManager::Instance().Download();
    // The game manager is created only when the resources are ready, since its start-up component
    // belongs to the game itself.
    if (!ResourceUpdateModule::GetInst()->IsDown()) co_return;
    const auto gameManager = engine::SceneObject::Create("GameManager");
    if (auto* entry = engine::Port<GameEntry>::Find()) entry->AddMain(gameManager);
}

engine::Routine Panel::LoginStep() {
    auto* login = engine::Port<LaunchLogin>::Find();
    // With no login registered, the launch ends here without a login panel.
    if (!login) co_return;
    while (!login->IsReady()) co_await engine::NextFrame{};
    login->ShowLoginPanel();
    // The login panel releases the update module only once it starts, so this screen shows a
    // loading text until then.
    SetText(prompts::Get(prompts::kLoading));
}

}  // namespace rivod
