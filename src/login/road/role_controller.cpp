/*
 * Sends the role requests to the game server and acts on the replies that the message handlers
 * pass in. Listing and creating both lead to SelectRoleToEnterGame, while a removal changes the
 * stored list only when its reply arrives.
 */
#include "login/road/role_controller.h"

#include "framework/helpers/util.h"
#include "login/mirrors/player.h"
#include "net/messages.pb.h"
#include "net/net.h"
#include "ui/panels/waiting_panel.h"

namespace rivod {

std::shared_ptr<RoleController> RoleController::Instance() {
    auto& instance = engine::Service<std::shared_ptr<RoleController>>();
    if (!instance) instance = std::make_shared<RoleController>();
    return instance;
}

void RoleController::ListRole() {
    base::Log("列举角色列表...");
    UI_Waiting_Panel_Manager::GetInstance()->ShowUI(FloatType::NETCONNECTING);
    Net::Instance()->Send(Packet::LISTROLE_REQ, Packet::ListRoleReq(), true);
}

void RoleController::OnListRoleResponse(std::vector<RoleInfo> roles) {
    _rolelist = std::move(roles);
    // The first role in the server's order is entered without asking, and the indicator stays up
    // meanwhile. The lines below are for an account without roles.
    if (!_rolelist.empty()) return SelectRoleToEnterGame(_rolelist.front().id);
    UI_Waiting_Panel_Manager::GetInstance()->HideUI(FloatType::NETCONNECTING);
    HostFramework::Util::CallMethod("EnterGame", "Enter", false);
}

void RoleController::SelectRoleToEnterGame(std::uint64_t roleId) {
    // Set before the server has agreed; its base info message later writes the ID again.
    Player::Self().Id = roleId;
    base::Log("登陆角色{0}...", roleId);
    Packet::EnterRoleReq request;
    request.set_roleid(roleId);
    Net::Instance()->Send(Packet::ENTERROLE_REQ, request, true);
}

void RoleController::CreateRole(const std::string& nickname, int role) {
    base::Log("创建角色{0}...", nickname);
    UI_Waiting_Panel_Manager::GetInstance()->ShowUI(FloatType::NETCONNECTING, 0);
    Packet::CreateRoleReq request;
    request.set_nickname(nickname);
    request.set_role(role);
    Net::Instance()->Send(Packet::CREATEROLE_REQ, request, true);
}

void RoleController::RemoveRole(std::uint64_t roleId) {
    base::Log("删除角色{0}...", roleId);
    Packet::RemoveRoleReq request;
    request.set_roleid(roleId);
    Net::Instance()->Send(Packet::REMOVEROLE_REQ, request, true);
}

void RoleController::OnRemoveRoleResponse(std::uint64_t roleId) {
    const auto found = std::ranges::find(_rolelist, roleId, &RoleInfo::id);
    // An ID that is not in the list is ignored, so a repeated reply does no harm.
    if (found != _rolelist.end()) _rolelist.erase(found);
}

}  // namespace rivod
