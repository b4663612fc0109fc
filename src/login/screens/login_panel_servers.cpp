// The login panel's list of servers.

#include <cmath>
#include <set>

#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/platform/preferences.h"
#include "framework/helpers/util.h"
#include "login/login_texts.h"
#include "login/road/login_manager.h"
#include "login/road/login_record.h"
#include "login/screens/login_panel.h"
#include "login/screens/server_choice.h"
#include "resources/bundle_objects.h"
#include "ui/root/image_sprites.h"

namespace rivod {
namespace {

using engine::Preferences;
using HostFramework::Util;
using Panel = UI_Login_Panel_Update;
using Server = ServerListConfig::Server;

// Both the width of a page's id range and the number of entry slots that InitServers makes, so a
// full page fills the slots exactly.
constexpr int kServersPerPage = 8;
constexpr int kOwnServersTab = 0;
/// With a server's state as its last digit, the id of that state's sprite.
constexpr int kStateSprites = 2020;

// Page n holds the ids from 8n - 7 to 8n: id 8 gives 1, while id 9 gives 1.125, rounded up to 2.
// The division is done in double so that there is a fraction to round.
int PageOf(int serverId) {
    return static_cast<int>(std::ceil(static_cast<double>(serverId) / kServersPerPage));
}

// A reference into the shared ServerChoice, which UILoginServerOption writes when a tab is turned
// on. As that service outlives the panel, a later panel starts from the tab that was open last.
int& OpenTab() {
    return engine::Service<ServerChoice>().serverOptionId;
}

void ShowServer(const Server& server, engine::Handle<engine::Text> name, engine::Handle<engine::Image> state) {
    name->SetText(TextOf(LoginLabel::Server, server.id, server.name));
    // Only the last digit of the state counts: a state of 12 gives 2020 + 2 = 2022.
    SetImageSprite(state, UIConfigTypeEnum::UIOther, kStateSprites + server.state % 10);
}

// The object's name is what UIServerItem reads back as an id on a click, so it must stay the plain
// number. This fills the reused page slots as well as the entries that InitRoleList makes.
void FillEntry(engine::Handle<engine::SceneObject> entry, const Server& server) {
    entry->SetName(std::to_string(server.id));
    entry->SetActive(true);
    ShowServer(server, Util::Get<engine::Text>(entry, "Text_ServerItemName"),
               Util::Get<engine::Image>(entry, "Image_ServerItemState"));
}

/// The list of tabs scrolls only when they overflow it.
void FitTabList(engine::RectTransform& content, engine::ScrollRect& view, std::size_t tabs) {
    constexpr float kPitch = 75, kGap = 15, kMostThatFits = 450, kViewHeight = 480;
    // Six tabs need 75 * 6 - 15 = 435 and fit, so the content takes the view's 480; seven need 510
    // and scroll. The last tab has no gap after it, hence the subtraction.
    const float height = kPitch * static_cast<float>(tabs) - kGap;
    const bool scrolls = height > kMostThatFits;
    content.SetSizeDelta({0, scrolls ? height : kViewHeight});
    view.SetEnabled(scrolls);
}

}  // namespace

// Meant to succeed once per panel, since slots, tabs and role entries are added to what is already
// there. When it returns false, none has been made yet.
bool Panel::InitServers() {
    m_serverlist = ServerListConfig::Instance().GetServerList();
    std::erase_if(m_serverlist, [](const Server& server) { return server.state == ServerListConfig::HIDE; });
    if (m_serverlist.empty()) return false;

    for (int i = 0; i < kServersPerPage; ++i) {
        m_serverItemList.push_back(InstantiateObject(Button_ServerItem, base::Format("ServerItem{0}", i),
                                                     Grid_ServerContainer->GetTransform()));
        m_serverItemList.back()->SetActive(false);
    }
    // The order matters. The recommendation is InitServerLoginUI's fallback, and that method sets
    // the saved last server to 0 when it is no longer listed, which InitToggleOptionUI then takes
    // for a first visit.
    m_recommendServerId = PickRecommendedServer();
    InitServerLoginUI();
    InitToggleOptionUI();
    InitRoleList();
    return true;
}

// Hidden servers are not found, because the search runs over the filtered list. The result points
// into m_serverlist and holds only until that list changes.
const Server* Panel::GetServerConfig(int id) const {
    if (ServerListConfig::Instance().GetServerList().empty()) return nullptr;
    const auto found = std::ranges::find(m_serverlist, id, &Server::id);
    return found == m_serverlist.end() ? nullptr : &*found;
}

// Draws at random among the NEW servers, or among all when there is none. The list must not be
// empty, which InitServers checks first; then there is at least one candidate either way.
int Panel::PickRecommendedServer() const {
    const bool anyNew = std::ranges::count(m_serverlist, ServerListConfig::NEW, &Server::state) > 0;
    std::vector<int> candidates;
    for (const Server& server : m_serverlist) {
        if (!anyNew || server.state == ServerListConfig::NEW) candidates.push_back(server.id);
    }
    return candidates[engine::Service<engine::Random>().Range(0, static_cast<int>(candidates.size()))];
}

// Returns the choice to the server last used for a login, or else to the recommended one.
// DisplayServerList calls this too, so opening the player's own tab drops a choice that was not
// yet used.
void Panel::InitServerLoginUI() {
    const Server* server = GetServerConfig(Preferences::GetInt(LoginManager::kLastServer));
    if (!server) {
        Preferences::SetInt(LoginManager::kLastServer, 0);
        server = GetServerConfig(m_recommendServerId);
    }
    if (!server) return;
    base::Log("{0},{1}", server->id, m_recommendServerId);
    ShowFixedServer(*server, false);
    Choose(*server);
}

void Panel::InitToggleOptionUI() {
    constexpr int kFirstPagePosition = 2;
    const bool firstVisit = Preferences::GetInt(LoginManager::kLastServer) == 0;
    Toggle_MyServerOption->Object()->SetName(std::to_string(kOwnServersTab));
    Toggle_MyServerOption->SetIsOnWithoutNotify(!firstVisit && OpenTab() == kOwnServersTab);

    std::set<int> pages;
    for (const Server& server : m_serverlist) {
        const int page = PageOf(server.id);
        // A page gets its tab at the first of its servers, so a page without servers has none.
        if (!pages.insert(page).second) continue;
        const Part tab = InstantiateObject(Toggle_ServerOption->Object(), std::to_string(page),
                                           ToggleGroup_ServerOptionParent->GetTransform());
        tab->SetActive(true);
        // Each new tab takes the same position and pushes the earlier ones down: pages met as 1,
        // 2, 3 are shown as 3, 2, 1.
        tab->GetTransform()->SetSiblingIndex(kFirstPagePosition);
        // Page 2 ends at 16 and is labelled 9 to 16. The product is 64 bits wide, as eight times a
        // large page number may not fit an int.
        const std::int64_t last = std::int64_t{kServersPerPage} * page;
        Util::Get<engine::Text>(tab, "Text_ServerOptionName")
            ->SetText(TextOf(LoginLabel::ServerPage, last - kServersPerPage + 1, last));

        const auto toggle = tab->GetComponent<engine::Toggle>();
        toggle->SetIsOnWithoutNotify(!firstVisit && page == OpenTab());
        // Unlike the silent call above, this one notifies, so that the tab's own click handling
        // can record the page before SetRecommendContent reads it below.
        if (firstVisit && page == PageOf(m_recommendServerId)) toggle->SetIsOn(true);
    }
    if (firstVisit) {
        Toggle_MyServerOption->Object()->SetActive(false);
        SetRecommendContent();
    }
    // The extra one is the tab of the player's own servers, which is not among the pages.
    FitTabList(*Content_OptionScrollView, *ScrollView_Option, pages.size() + 1);
}

void Panel::InitRoleList() {
    for (const Server& server : m_serverlist) {
        if (!LoginRecord::Get(server.id)) continue;
        FillEntry(InstantiateObject(Button_ServerItem, "", Grid_RoleServerContainer->GetTransform()), server);
    }
}

void Panel::OnSwitchServerButtonClick() {
    // The contents are filled in before the list is brought up.
    DisplayServerList();
    DisplayLoginUI(LoginState::SERVER_LIST);
}

void Panel::OnBackButtonClick() {
    DisplayLoginUI(LoginState::SERVER_LOGIN);
}

void Panel::DisplayServerList() {
    if (OpenTab() != kOwnServersTab) return SetRecommendContent();
    InitServerLoginUI();
    Text_TitleRecommedServerName->SetText(TextOf(LoginLabel::LastLogin));
    Text_TitleRoleServerName->SetText(TextOf(LoginLabel::AllRoles));
    // The own-servers tab and the pages share the same area, so each hides what the other shows;
    // SetRecommendContent hides the role grid in turn.
    for (const Part slot : m_serverItemList) slot->SetActive(false);
    Grid_RoleServerContainer->SetActive(true);
}

void Panel::SetRecommendContent() {
    Grid_RoleServerContainer->SetActive(false);
    Text_TitleRecommedServerName->SetText(TextOf(LoginLabel::Recommended));
    Text_TitleRoleServerName->SetText(TextOf(LoginLabel::ServerList));
    if (const Server* recommended = GetServerConfig(m_recommendServerId)) ShowFixedServer(*recommended, true);

    auto slot = m_serverItemList.begin();
    for (const Server& server : m_serverlist) {
        // Entries are filled from the front. The check against the end keeps repeated ids from
        // running past the eight slots.
        if (PageOf(server.id) == OpenTab() && slot != m_serverItemList.end()) FillEntry(*slot++, server);
    }
    // A page with three servers uses slots 0 to 2; slots 3 to 7 may still show the previous page
    // and are hidden.
    for (; slot != m_serverItemList.end(); ++slot) (*slot)->SetActive(false);
}

void Panel::ShowFixedServer(const Server& server, bool highlight) {
    Button_FixServerItem->SetName(std::to_string(server.id));
    Image_ServerItemHighlight->SetActive(highlight);
    ShowServer(server, Text_FixServerItemName, Image_FixServerItemState);
}

// Relies on UIServerItem having stored the clicked id just before. An id that is not in the list
// leaves the choice as it was.
void Panel::OnServerItemButtonClick() {
    const Server* server = GetServerConfig(engine::Service<ServerChoice>().serverItemId);
    if (!server) return;
    Text_SelectServerName->Object()->SetName(std::to_string(server->id));
    Choose(*server);
}

// Sets the id that OnServerLoginButtonClick looks up. The saved last server stays untouched until
// that login starts.
void Panel::Choose(const Server& server) {
    initServerId = server.id;
    ShowServer(server, Text_SelectServerName, Image_SelectServerState);
}

}  // namespace rivod
