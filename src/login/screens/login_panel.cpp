/*
 * Drives the login screen by showing the group of nodes that belongs to the current login state.
 * InternalStart settles that state from the SDK's flags, and Init then fills the panel and calls
 * DisplayLoginUI, which hides all the groups before it shows the right ones. The logo's load and
 * the short waiting delays outlast the calls that start them, so the panel keeps track of both in
 * its fields and CloseUI winds them up.
 */
#include "login/screens/login_panel.h"

#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprite.h"
#include "framework/audio/audio_manager.h"
#include "launch/update/resource_update_module.h"
#include "login/login_texts.h"
#include "login/services/sdk_manager.h"
#include "resources/bundle_objects.h"
#include "resources/client.h"
#include "resources/resource_manager.h"
#include "ui/effects/blur_shot_manager.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/waiting_panel.h"
#include "ui/root/image_sprites.h"

namespace rivod {
namespace {

using HostFramework::ResourceManager;
using Panel = UI_Login_Panel_Update;

constexpr char kLogoTemplate[] = "UI_P_Logo_01";
constexpr char kBackground[] = "UIPrefab/Loa_BackPage_01";
constexpr int kMusic = 6;
constexpr float kEventDelay = 0.5f;

// A node that is not set is passed over, so callers need no test of their own.
void Show(engine::Handle<engine::SceneObject> node, bool shown = true) {
    if (node) node->SetActive(shown);
}

}  // namespace

RIVOD_COMPONENT(UI_Login_Panel_Update, "UI_Login_Panel_Update");

void Panel::Describe(engine::Fields<Panel>& fields) {
    // The names are separate strings, so renaming a member in C++ leaves them as they are.
    fields.Add("Node_SwitchServer", &Panel::Node_SwitchServer)
        .Add("Node_SelectServer", &Panel::Node_SelectServer)
        .Add("Node_Login", &Panel::Node_Login)
        .Add("Node_Sdk_Login_UI", &Panel::Node_Sdk_Login_UI)
        .Add("Node_OpenNotice", &Panel::Node_OpenNotice)
        .Add("Node_ResetCache", &Panel::Node_ResetCache)
        .Add("Obj_LogoImg", &Panel::Obj_LogoImg)
        .Add("Obj_LogoRoot", &Panel::Obj_LogoRoot)
        .Add("Button_Sdk_Login", &Panel::Button_Sdk_Login)
        .Add("Text_VersionNumber", &Panel::Text_VersionNumber)
        .Add("Image_LoginBG", &Panel::Image_LoginBG)
        .Add("Image_OpenNotice", &Panel::Image_OpenNotice)
        .Add("InputField_Account", &Panel::InputField_Account)
        .Add("InputField_Password", &Panel::InputField_Password)
        .Add("Toggle_RemPassword", &Panel::Toggle_RemPassword)
        .Add("Text_SelectServerName", &Panel::Text_SelectServerName)
        .Add("Text_FixServerItemName", &Panel::Text_FixServerItemName)
        .Add("Text_TitleRecommedServerName", &Panel::Text_TitleRecommedServerName)
        .Add("Text_TitleRoleServerName", &Panel::Text_TitleRoleServerName)
        .Add("Image_SelectServerState", &Panel::Image_SelectServerState)
        .Add("Image_FixServerItemState", &Panel::Image_FixServerItemState)
        .Add("Button_FixServerItem", &Panel::Button_FixServerItem)
        .Add("Image_ServerItemHighlight", &Panel::Image_ServerItemHighlight)
        .Add("Button_ServerItem", &Panel::Button_ServerItem)
        .Add("Grid_ServerContainer", &Panel::Grid_ServerContainer)
        .Add("Grid_RoleServerContainer", &Panel::Grid_RoleServerContainer)
        .Add("ToggleGroup_ServerOptionParent", &Panel::ToggleGroup_ServerOptionParent)
        .Add("Toggle_ServerOption", &Panel::Toggle_ServerOption)
        .Add("Toggle_MyServerOption", &Panel::Toggle_MyServerOption)
        .Add("Content_OptionScrollView", &Panel::Content_OptionScrollView)
        .Add("ScrollView_Option", &Panel::ScrollView_Option)
        .Add("Button_SelectServer", &Panel::Button_SelectServer)
        .Add("Button_OpenNotice", &Panel::Button_OpenNotice);
    fields.Method("OnSwitchServerButtonClick", &Panel::OnSwitchServerButtonClick)
        .Method("DisplayServerList", &Panel::DisplayServerList)
        .Method("OnServerItemButtonClick", &Panel::OnServerItemButtonClick)
        .Method("OnBackButtonClick", &Panel::OnBackButtonClick)
        .Method("OnServerLoginButtonClick", &Panel::OnServerLoginButtonClick)
        .Method("OnLoginButtonClick", &Panel::OnLoginButtonClick)
        .Method("OnClickLoginRetry", &Panel::OnClickLoginRetry)
        .Method("OnOpenNotice", &Panel::OnOpenNotice)
        .Method("OnResetCache", &Panel::OnResetCache)
        .Method("CloseUI", &Panel::CloseUI);
}

engine::Routine Panel::InternalStart() {
    ResourceUpdateModule::ReleaseModule();
    // The SDK's flags are read after this wait, so a change made to them earlier in the frame
    // still counts.
    co_await engine::EndOfFrame{};
    Text_VersionNumber->SetText(base::Format("v{0} build {1} {2}", Client::Version(),
                                             ResourceManager::GetResourceSaveLastVersion(),
                                             TextOf(LoginHint::VersionSuffix)));

    const SDKManager& channel = SDKManager::Instance();
    base::Log("SDKManager.hasReceiveRelogin:{0}", channel.hasReceiveRelogin);
    base::Log("SDKManager.isShouldRelogin:{0}", channel.isShouldRelogin);
    // With neither flag set, the SDK login starts here. With either one set and no login data, the
    // panel offers the SDK login button's node; if the data is there, m_LoginState stays as it
    // was.
    if (!channel.hasReceiveRelogin && !channel.isShouldRelogin) {
        base::Log("SDKLogin----");
        SDKLogin();
    } else if (!channel.loginSDKCBInfo) {
        m_LoginState = LoginState::SDKLOGIN;
    }
    // Has to follow the choice above, because Init displays whatever m_LoginState then holds.
    Init();
}

void Panel::Init() {
    ShowLogo();
    ResetUI();
    FillAccountFields();
    // If this fails, the panel stays with its groups hidden by ResetUI, and no music starts.
    if (!InitServers()) return;
    DisplayLoginUI(m_LoginState);
    if (const auto audio = AudioManager::Current()) audio->Play(SoundType::BGM, kMusic);
}

void Panel::ShowLogo() {
    const int logo = Client::LogoID();
    // A positive ID, such as 3, shows the image with that sprite; 0 shows the root and loads the
    // template into it; a negative ID shows neither.
    Show(Obj_LogoImg, logo > 0);
    Show(Obj_LogoRoot, logo == 0);
    if (logo > 0) SetImageSprite(Obj_LogoImg->GetComponent<engine::Image>(), UIConfigTypeEnum::UIOther, logo);
    if (logo == 0)
        m_logoLoad = ResourceManager::LoadPrefabAsync(kLogoTemplate, engine::Bind(this, &Panel::OnLogoLoaded));
}

void Panel::OnLogoLoaded(Part original) {
    InstantiateObject(original, "Logo", Obj_LogoRoot->GetTransform());
}

void Panel::DisplayLoginUI(LoginState state) {
    m_LoginState = state;
    // Loaded only when there is no sprite yet, so changes of state reuse it. CloseUI clears it,
    // and the next display loads it again.
    if (!Image_LoginBG->GetSprite()) {
        Image_LoginBG->SetSprite(ResourceManager::LoadFromLocalRes<engine::Sprite>(kBackground));
    }
    // Starting from all hidden means that no state needs to know which one came before it.
    ResetUI();
    switch (state) {
        // Shows the same nodes as INITIAL, but first removes the blur that SERVER_LIST mounted.
        case LoginState::SERVER_LOGIN: BlurShotManager::Instance().Remove(); [[fallthrough]];
        case LoginState::INITIAL: Show(Node_SwitchServer); break;
        case LoginState::SERVER_LIST:
            // The snapshot is requested and mounted while Node_SelectServer is still hidden; the
            // node is shown last.
            BlurShotManager::Instance().Snapshot();
            BlurShotManager::Instance().Mount(Node_SelectServer, 0);
            Show(Node_SelectServer);
            break;
        case LoginState::LOGIN:
            Show(Node_SwitchServer);
            Show(Node_Login);
            break;
        // Returns early, so the notice and cache nodes stay hidden in this state.
        case LoginState::SDKLOGIN: return Show(Node_Sdk_Login_UI);
    }
    Show(Node_OpenNotice);
    Show(Node_ResetCache);
}

void Panel::ResetUI() {
    for (const Part node :
         {Node_SwitchServer, Node_SelectServer, Node_Login, Node_Sdk_Login_UI, Node_OpenNotice, Node_ResetCache}) {
        Show(node, false);
    }
}

void Panel::SetEventDelay() {
    // The indicator is stored with the delay, so the later HideUI reaches the same object as this
    // ShowUI. Each call adds one entry and is matched by one EndEventDelay.
    m_delays.push_back(UI_Waiting_Panel_Manager::GetInstance());
    m_delays.back()->ShowUI(FloatType::NORMALWAITTING);
    // The delays are equally long, so they end in the order they began: calls at 0 and 0.2 end at
    // 0.5 and 0.7, and taking the front entry is right each time.
    CallLater(kEventDelay, [this] { EndEventDelay(); });
}

void Panel::EndEventDelay() {
    if (m_delays.empty()) return;
    // Copied out first, as the erase destroys the entry.
    const auto indicator = m_delays.front();
    m_delays.erase(m_delays.begin());
    indicator->HideUI(FloatType::NORMALWAITTING);
}

void Panel::CloseUI() {
    // A quick login closes the panel before its delays end, and the indicator would wait for them for ever.
    CancelAllCalls();
    while (!m_delays.empty()) EndEventDelay();
    Object()->SetActive(false);
    Image_LoginBG->SetSprite(nullptr);
    HostFramework::PanelManager::ClosePanelUI(Object());
    // The field still holds its value after the logo has arrived, so the resource is released in
    // either case. The exchange empties it, so closing again does not release twice.
    if (const std::optional<int> load = std::exchange(m_logoLoad, std::nullopt)) {
        // Comes before the release, so that OnLogoLoaded is not left to run for a closed panel.
        ResourceManager::CloseCallBack(*load);
        ResourceManager::ReleaseResource(kLogoTemplate);
    }
}

}  // namespace rivod
