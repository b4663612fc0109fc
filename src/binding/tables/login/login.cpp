#include "binding/binding.h"
#include "login/mirrors/actor.h"
#include "login/mirrors/guild.h"
#include "login/mirrors/player.h"
#include "login/road/login_manager.h"
#include "login/road/role_controller.h"

namespace rivod::binding {

RIVOD_BINDING(LoginManagerWrap) {
    Class<LoginManager, Manager>(state, "LoginManager")
        .Function<&LoginManager::ShowLoginPanel>("ShowLoginPanel")
        .Function<&LoginManager::LoginVerifyReq>("LoginVerifyReq")
        .Function<&LoginManager::GameVerifyReq>("GameVerifyReq")
        .Function<&LoginManager::Logout>("Logout")
        .Function<&LoginManager::UnLogin>("UnLogin")
        .Function<&LoginManager::Login>("Login")
        .Function<&LoginManager::Relogin>("Relogin")
        .Function<&LoginManager::JumpToCheckUpdate>("JumpToCheckUpdate")
        .Function<&LoginManager::CloseLogin>("CloseLogin")
        .Function<&LoginManager::SwitchAccount>("SwitchAccount")
        .Function<&LoginManager::ExitGame>("ExitGame")
        .Function<&LoginManager::IsInGame>("IsInGame")
        .Function<&LoginManager::ForceLogOut>("ForceLogOut")
        .Function<&LoginManager::TestNativeException>("TestNativeException")
        .Field<&LoginManager::LoginSuccessHandler>("LoginSuccessHandler")
        .Field<&LoginManager::GameReadyHandler>("GameReadyHandler")
        .Field<&LoginManager::LoginVerifiedHandler>("LoginVerifiedHandler")
        .Field<&LoginManager::GameVerifiedHandler>("GameVerifiedHandler")
        .Field<&LoginManager::Account>("Account")
        .Field<&LoginManager::Password>("Password")
        .Property<&LoginManager::Accid>("Accid")
        .Field<&LoginManager::errorcode_connect>("errorcode_connect")
        .Field<&LoginManager::errorcode_verify>("errorcode_verify")
        .Property<&LoginManager::Instance>("Instance");
    Library(state, "HostFramework.LuaHelper").Function("GetLoginManager", [] {
        return AppFacade::Instance().GetManager<LoginManager>(HostFramework::ManagerName::LoginManager);
    });
}

RIVOD_BINDING(RoleControllerWrap) {
    Class<RoleController, GameModule>(state, "RoleController")
        .Function<&RoleController::ListRole>("ListRole")
        .Function<&RoleController::OnListRoleResponse>("OnListRoleResponse")
        .Function<&RoleController::CreateRole>("CreateRole")
        .Function<&RoleController::OnCreateRoleResponse>("OnCreateRoleResponse")
        .Function<&RoleController::RemoveRole>("RemoveRole")
        .Function<&RoleController::OnRemoveRoleResponse>("OnRemoveRoleResponse")
        .Property<&RoleController::Instance>("Instance");
}

RIVOD_BINDING(LuaActorWrap) {
    Class<LuaActor>(state, "LuaActor").Constructor<std::shared_ptr<Actor>>().Property<&LuaActor::GetActor>("actor");
}

RIVOD_BINDING(LuaGuildWrap) {
    Class<LuaGuild>(state, "LuaGuild")
        .Constructor<Guild*>()
        .Function<&LuaGuild::SetName>("SetName")
        .Function<&LuaGuild::SetDeclaration>("SetDeclaration")
        .Function<&LuaGuild::SetJoinLvlLimit>("SetJoinLvlLimit")
        .Function<&LuaGuild::GetJionLvlLimit>("GetJionLvlLimit")
        .Function<&LuaGuild::GetVar>("GetVar")
        .Function<&LuaGuild::GetValue>("GetValue")
        .Property<&LuaGuild::Id>("Id")
        .Property<&LuaGuild::Name>("Name")
        .Property<&LuaGuild::GetDeclaration>("GetDeclaration");
    Library(state, "HostFramework.LuaHelper").Function("GetMyGuild", [] { return Guild::Self().GetLua(); });
}

RIVOD_BINDING(LuaPlayerWrap) {
    Class<LuaPlayer>(state, "LuaPlayer")
        .Constructor<Player*>()
        .Function<&LuaPlayer::SetRole>("SetRole")
        .Function<&LuaPlayer::SetNickName>("SetNickName")
        .Function<&LuaPlayer::SetGuildId>("SetGuildId")
        .Function<&LuaPlayer::SetAutoGraph>("SetAutoGraph")
        .Function<&LuaPlayer::GetVar>("GetVar")
        .Function<&LuaPlayer::GetValue>("GetValue")
        .Function<&LuaPlayer::GetMyGuild>("GetMyGuild")
        .Function<&LuaPlayer::CallServerScript>("CallServerScript")
        .Property<&LuaPlayer::Id>("Id")
        .Property<&LuaPlayer::Role>("Role")
        .Property<&LuaPlayer::NickName>("NickName")
        .Property<&LuaPlayer::GuildId>("GuildId")
        .Property<&LuaPlayer::AutoGraph>("AutoGraph");
    Library(state, "HostFramework.LuaHelper").Function("GetMe", [] { return Player::Self().GetLua(); });
}

}  // namespace rivod::binding
