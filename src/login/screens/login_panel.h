#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/core/component.h"
#include "launch/config/server_list_config.h"

namespace rivod {

namespace engine {
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

class UI_Waiting_Panel_Manager;

/// The first screen of the login scene: it signs in with the channel, lets the player choose a server, and starts the
/// login there. The template's controls call its public operations.
class UI_Login_Panel_Update : public engine::Component {
public:
    static void Describe(engine::Fields<UI_Login_Panel_Update>& fields);

    void CloseUI();

    // The list of servers.
    void OnSwitchServerButtonClick();
    /// For the tab that ServerChoice names.
    void DisplayServerList();
    /// Chooses the server that ServerChoice names.
    void OnServerItemButtonClick();
    void OnBackButtonClick();

    // Signing in.
    /// Starts on the chosen server with the channel's login.
    void OnServerLoginButtonClick();
    /// Starts with the account and password that were typed.
    void OnLoginButtonClick();
    void OnClickLoginRetry() { SDKLogin(); }
    void OnOpenNotice();
    void OnResetCache();

private:
    enum class LoginState { INITIAL, SERVER_LOGIN, SERVER_LIST, LOGIN, SDKLOGIN };

    using Part = engine::Handle<engine::SceneObject>;
    using Label = engine::Handle<engine::Text>;
    using Picture = engine::Handle<engine::Image>;
    using Server = ServerListConfig::Server;

    // login_panel.cpp
    void OnStart() override { StartRoutine(InternalStart()); }
    engine::Routine InternalStart();
    void Init();
    void ShowLogo();
    void OnLogoLoaded(Part original);
    void DisplayLoginUI(LoginState state);
    void ResetUI();
    /// Keeps touches away for half a second.
    void SetEventDelay();
    void EndEventDelay();

    // login_panel_servers.cpp
    /// False when there is none to show.
    bool InitServers();
    const Server* GetServerConfig(int id) const;
    int PickRecommendedServer() const;
    void InitServerLoginUI();
    void InitToggleOptionUI();
    void InitRoleList();
    void SetRecommendContent();
    void ShowFixedServer(const Server& server, bool highlight);
    void Choose(const Server& server);

    // login_panel_sign_in.cpp
    void OnApplicationPause(bool paused) override;
    engine::Routine ResumeSDKLogin();
    void FillAccountFields();
    /// Without `followUp`, the login notice follows a success.
    void SDKLogin(base::Action<> followUp = {});
    void OnSDKLoginFailed();
    void SDKLoginGame();
    void RepeatSDKLoginGame();
    void CheckOpenNotice();

    Part Node_SwitchServer, Node_SelectServer, Node_Login, Node_Sdk_Login_UI, Node_OpenNotice, Node_ResetCache;
    Part Obj_LogoImg, Obj_LogoRoot, Button_Sdk_Login, Button_SelectServer, Button_OpenNotice;
    Label Text_VersionNumber;
    Picture Image_LoginBG, Image_OpenNotice;
    engine::Handle<engine::InputField> InputField_Account, InputField_Password;
    engine::Handle<engine::Toggle> Toggle_RemPassword;

    Label Text_SelectServerName, Text_FixServerItemName, Text_TitleRecommedServerName, Text_TitleRoleServerName;
    Picture Image_SelectServerState, Image_FixServerItemState;
    Part Button_FixServerItem, Image_ServerItemHighlight, Button_ServerItem;
    Part Grid_ServerContainer, Grid_RoleServerContainer, ToggleGroup_ServerOptionParent;
    engine::Handle<engine::Toggle> Toggle_ServerOption, Toggle_MyServerOption;
    engine::Handle<engine::RectTransform> Content_OptionScrollView;
    engine::Handle<engine::ScrollRect> ScrollView_Option;

    LoginState m_LoginState = LoginState::INITIAL;
    /// Without the hidden ones.
    std::vector<Server> m_serverlist;
    /// The entries of a page.
    std::vector<Part> m_serverItemList;
    int m_recommendServerId = 0;
    int initServerId = 0;
    int sdkReloginCount = 0;
    /// Set while the logo's template is held.
    std::optional<int> m_logoLoad;
    /// One for each delay that is running.
    std::vector<std::shared_ptr<UI_Waiting_Panel_Manager>> m_delays;
};

}  // namespace rivod
