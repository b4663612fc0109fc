/*
 * Turns the servers' packets into calls on the game's shared objects. OnStart registers one
 * Handler for each message ID; its OnMessage parses the body and calls the Handle overload for
 * that message type. The overloads pass results on to the login manager, the role controller, the
 * SDK manager, the player or the guild, and the handlers keep no state of their own. During a
 * login the replies lead from the token through the game server's verification and its queue to
 * the list of roles and the entry into the game.
 */
#include "login/road/message_manager.h"

#include "framework/game/server_time.h"
#include "framework/helpers/util.h"
#include "login/login_texts.h"
#include "login/mirrors/guild.h"
#include "login/mirrors/player.h"
#include "login/road/login_manager.h"
#include "login/road/login_record.h"
#include "login/road/role_controller.h"
#include "login/services/sdk_manager.h"
#include "net/messages.pb.h"
#include "net/packet_handler.h"
#include "net/protobuf_serializer.h"
#include "resources/client.h"
#include "ui/panels/waiting_panel.h"

namespace rivod {
namespace {

using BrenkGame::Network::PacketHandler;
using BrenkGame::Network::PacketHandlerFactory;
using enum LoginManager::ErrorCodeVerify;

// The enumerator is looked up in the reply's own class, so this fits any message that has a
// PARAM_ERROR, whatever its number there.
template <class Reply>
bool HasBadParameter(const Reply& reply) {
    return reply.errcode() == Reply::PARAM_ERROR;
}

/// Logs the outcome of a request about roles, and tells whether it was a success.
template <class Reply>
bool LogOutcome(const Reply& reply, const char* success, const char* badParameter, const char* unknownError) {
    const bool succeeded = reply.errcode() == Reply::SUCCESS;
    base::Log(succeeded ? success : HasBadParameter(reply) ? badParameter : unknownError);
    return succeeded;
}

void HideIndicator() {
    UI_Waiting_Panel_Manager::GetInstance()->HideUI(FloatType::NETCONNECTING);
}

// The code is written after the manager has been told, so it replaces whatever that call left in
// errorcode_verify. With an empty code, that value stands.
void RefuseLogin(std::string_view logLine, std::optional<LoginManager::ErrorCodeVerify> code) {
    base::Log(logLine);
    LoginManager::Instance()->OnLoginVerifyRep(false, nullptr);
    if (code) LoginManager::Instance()->errorcode_verify = *code;
}

void Handle(const Packet::LoginRep& reply) {
    if (reply.errcode() == Packet::LoginRep::PARAM_ERROR)
        return RefuseLogin("登陆失败，参数错误", VERIFY_ERROR_LOGIN_PARAM);
    if (reply.errcode() == Packet::LoginRep::PASSWORD_ERROR)
        return RefuseLogin("登陆失败，密码错误", VERIFY_ERROR_LOGIN_PASSWORD);
    if (reply.errcode() == Packet::LoginRep::NUMLIMIT_ERROR)
        return RefuseLogin("登陆失败，数量限制", VERIFY_ERROR_GAME_OVERLOAD);
    // A success without a token counts as an unknown error, because the lines below need the
    // token. No code is passed on for it.
    if (reply.errcode() != Packet::LoginRep::SUCCESS || !reply.has_token())
        return RefuseLogin("登陆失败，未知错误", {});

    const Packet::Token& token = reply.token();
    // Set before the manager is told, so that code run by OnLoginVerifyRep already finds the
    // account ID.
    Player::Self().Accid = token.accid();
    base::Log("登陆成功，accid = {0}, expiretime = {1}", token.accid(), token.expirytime());
    // The manager gets a copy of its own, since the parsed reply is destroyed when OnMessage
    // returns.
    LoginManager::Instance()->OnLoginVerifyRep(true, std::make_shared<Packet::Token>(token));
    SDKManager::Instance().OnSDKLoginGame();
}

// The code is set after OnGameVerifyRep, yet ProcessGameVerify still reads it in time: the
// callback just sets a flag in the step, and the step's routine looks at it when it is next
// resumed.
void RefuseToken(std::string_view logLine, LoginManager::ErrorCodeVerify code) {
    base::Log(logLine);
    LoginManager::Instance()->OnGameVerifyRep(false);
    LoginManager::Instance()->errorcode_verify = code;
}

void Handle(const Packet::TokenLoginRep& reply) {
    switch (reply.errcode()) {
        case Packet::TokenLoginRep::PARAM_ERROR: return RefuseToken("登陆失败，参数错误", VERIFY_ERROR_GAME_VERIFY);
        case Packet::TokenLoginRep::VERIFY_ERROR: return RefuseToken("登陆失败，验证错误", VERIFY_ERROR_GAME_VERIFY);
        // Of these refusals, this one alone makes ProcessGameVerify go on to the next server; the
        // others share a code that ends its search.
        case Packet::TokenLoginRep::LOAD_ERROR: return RefuseToken("登陆失败，超过负载", VERIFY_ERROR_GAME_OVERLOAD);
        case Packet::TokenLoginRep::UNKNOWN_ERROR: return RefuseToken("登陆失败，未知错误", VERIFY_ERROR_GAME_VERIFY);
        case Packet::TokenLoginRep::SUCCESS: break;
    }
    LoginManager::Instance()->OnGameVerifyRep(true);
    // Recorded as soon as the token is accepted, so the zone is kept even if the player then
    // leaves the queue or never enters with a role.
    LoginRecord::Add({.zone = Client::Zone(), .level = 1});
}

void Handle(const Packet::LogoutNtf& notice) {
    // The texts stand in the order of the reason numbers, so 0 logs the first and 4 the last. A
    // new reason needs its text at the matching place, as at() throws std::out_of_range beyond the
    // end.
    constexpr std::array kReasons{"退出游戏成功", "您已被踢出游戏，请重新登陆", "该账号已在其它地方登陆，请重新登陆",
                                  "服务器关闭", "退出游戏，未知原因"};
    base::Log(kReasons.at(notice.reason()));
    LoginManager::Instance()->OnLogout(notice.reason());
}

void Handle(const Packet::ServerTimeSync& sync) {
    ServerTime::Init(static_cast<double>(sync.time()), static_cast<double>(sync.local_time()));
}

void Handle(const Packet::GameReadyNtf&) {
    LoginManager::Instance()->ReadyToEnterGame();
}

void Handle(const Packet::QueueInfoSync& sync) {
    LoginManager::Instance()->QueueToEnterGame(sync.waitnum());
}

void Handle(const Packet::ListRoleRep& reply) {
    if (!LogOutcome(reply, "列举角色成功", "列举角色失败，参数错误", "列举角色失败，未知错误")) return;
    std::vector<RoleController::RoleInfo> roles;
    for (const auto& role : reply.rolelist()) roles.push_back({role.id(), role.nickname(), role.role()});
    RoleController::Instance()->OnListRoleResponse(std::move(roles));
}

void Handle(const Packet::CreateRoleRep& reply) {
    if (!LogOutcome(reply, "创建角色成功", "创建角色失败，参数错误", "创建角色失败，未知错误")) {
        // A parameter error is put down to the name the player chose; other failures get the
        // general hint.
        Tell(HasBadParameter(reply) ? LoginHint::BadRoleName : LoginHint::RoleNotCreated);
        // CreateRole put the indicator up. It comes down here on failure, but stays after a
        // success because the request to enter follows directly.
        return HideIndicator();
    }
    // This already sends the request to enter with the new role; the SDK hears of the creation
    // afterwards.
    RoleController::Instance()->OnCreateRoleResponse(reply.roleid());
    SDKManager::Instance().OnRoleCreate(reply.roleid(), reply.nickname(), reply.create_time());
}

void Handle(const Packet::RemoveRoleRep& reply) {
    // A failure is only logged, so the controller's list keeps the role until the server confirms
    // its removal.
    if (LogOutcome(reply, "删除角色成功", "删除角色失败，参数错误", "删除角色失败，未知错误"))
        RoleController::Instance()->OnRemoveRoleResponse(reply.roleid());
}

void Handle(const Packet::EnterRoleRep& reply) {
    if (!LogOutcome(reply, "进入游戏成功", "进入游戏失败，参数错误", "进入游戏失败，未知错误")) {
        HideIndicator();
        // The SDK logout is handed to Tell as a callback and is not run directly here.
        return Tell(LoginHint::LoginFailed, [] { SDKManager::Instance().Logout(); });
    }
    // The same script method gets false from RoleController when the account has no role; true
    // means that a role has entered.
    HostFramework::Util::CallMethod("EnterGame", "Enter", true);
    Player::Self().OnLogin();
    SDKManager::Instance().OnRoleLogin();
}

void Handle(const Packet::ScriptCallNtf& call) {
    Player::Self().OnRemoteScriptCall(call.buff());
}

/// The heartbeat has seen it already.
void Handle(const Packet::ClientPing&) {}

void Handle(const Packet::PlayerBaseInfoSync& sync) {
    Player& player = Player::Self();
    // SelectRoleToEnterGame has already set this to the requested role; the server's value now
    // takes its place.
    player.Id = sync.id();
    player.Role = sync.role();
    player.NickName = sync.nickname();
    player.AutoGraph = sync.autograph();
    base::Log("【玩家】基础信息同步，角色ID = {0}，职业 = {1}, 昵称 = {2}，创建时间 = {3}", player.Id, player.Role,
              player.NickName, sync.createtime());
    // Comes last, so that the SDK manager finds the player's fields already updated.
    SDKManager::Instance().OnPlyerLogin(sync.createtime());
}

void Handle(const Packet::PlayerValuesSync& sync) {
    Player::Self().GetValues().OnValuesSync(sync);
}

void Handle(const Packet::PlayerVarsSync& sync) {
    // The pairs are applied one by one in the order of the message; an empty message changes
    // nothing.
    for (const Packet::Var& var : sync.vars()) Player::Self().GetVars().OnSync(var.key(), var.value());
}

void Handle(const Packet::GuildBaseInfoSync& sync) {
    Guild& guild = Guild::Self();
    guild.id = sync.id();
    guild.name = sync.name();
    guild.declaration = sync.declaration();
    guild.joinlimit = sync.joinlimit();
    guild.needapprove = sync.needapprove();
    // The level in this line is the value the guild already held, as the assignments above do not
    // touch it.
    base::Log("【公会】基础信息同步，公会ID = {0}，等级 = {1}, 昵称 = {2}", guild.id, guild.level, guild.name);
}

void Handle(const Packet::GuildValuesSync& sync) {
    Guild::Self().GetValues().OnValuesSync(sync);
}

void Handle(const Packet::GuildVarsSync& sync) {
    for (const Packet::Var& var : sync.vars()) Guild::Self().GetVars().OnSync(var.key(), var.value());
}

/// Passes a body that parses to the Handle of its message.
template <Packet::ID kId, class Message>
class Handler final : public PacketHandler {
public:
    Handler() : PacketHandler(kId) {}

    void OnMessage(std::string_view content) override {
        // A body that does not parse is dropped without a call. Handle is found by ordinary lookup
        // where this template is defined, and the messages live in another namespace, so a new
        // overload must be declared above this class.
        if (const auto message = BrenkGame::Util::ProtobufSerializer::Deserialize<Message>(content)) Handle(*message);
    }
};

using PacketHandlerLoginRep = Handler<Packet::LOGIN_REP, Packet::LoginRep>;
using PacketHandlerTokenLoginRep = Handler<Packet::TOKEN_LOGIN_REP, Packet::TokenLoginRep>;
using PacketHandlerLogoutNtf = Handler<Packet::LOGOUT_NTF, Packet::LogoutNtf>;
using PacketHandlerServerTimeSync = Handler<Packet::SERVERTIME_SYNC, Packet::ServerTimeSync>;
using PacketHandlerGameReadyNtf = Handler<Packet::GAMEREADY_NTF, Packet::GameReadyNtf>;
using PacketHandlerQueueInfoSync = Handler<Packet::QUEUEINFO_SYNC, Packet::QueueInfoSync>;
using PacketHandlerListRoleRep = Handler<Packet::LISTROLE_REP, Packet::ListRoleRep>;
using PacketHandlerCreateRoleRep = Handler<Packet::CREATEROLE_REP, Packet::CreateRoleRep>;
using PacketHandlerRemoveRoleRep = Handler<Packet::REMOVEROLE_REP, Packet::RemoveRoleRep>;
using PacketHandlerEnterRoleRep = Handler<Packet::ENTERROLE_REP, Packet::EnterRoleRep>;
using PacketHandlerScriptCallNtf = Handler<Packet::SCRIPTCALL_NTF, Packet::ScriptCallNtf>;
using PacketHandlerClientPingRep = Handler<Packet::CLIENT_PING, Packet::ClientPing>;
using PacketHandlerPlayerBaseInfoSync = Handler<Packet::PLAYER_BASEINFO_SYNC, Packet::PlayerBaseInfoSync>;
using PacketHandlerPlayerValuesSync = Handler<Packet::PLAYER_VALUES_SYNC, Packet::PlayerValuesSync>;
using PacketHandlerPlayerVarsSync = Handler<Packet::PLAYER_VARS_SYNC, Packet::PlayerVarsSync>;
using PacketHandlerGuildBaseInfoSync = Handler<Packet::GUILD_BASEINFO_SYNC, Packet::GuildBaseInfoSync>;
using PacketHandlerGuildValuesSync = Handler<Packet::GUILD_VALUES_SYNC, Packet::GuildValuesSync>;
using PacketHandlerGuildVarsSync = Handler<Packet::GUILD_VARS_SYNC, Packet::GuildVarsSync>;

// The comma fold registers the types from left to right and makes one shared object of each.
template <class... Handlers>
void Register() {
    (PacketHandlerFactory::Register(std::make_shared<Handlers>()), ...);
}

}  // namespace

std::shared_ptr<MessageManager> MessageManager::Instance() {
    // The service holds a shared pointer that starts out null, so the first call creates the
    // manager and later calls return the same one.
    auto& instance = engine::Service<std::shared_ptr<MessageManager>>();
    if (!instance) instance = std::make_shared<MessageManager>();
    return instance;
}

void MessageManager::OnStart() {
    // An alias above registers nothing by itself; a new message is handled only once its alias is
    // in this list too.
    Register<PacketHandlerLoginRep, PacketHandlerTokenLoginRep, PacketHandlerLogoutNtf, PacketHandlerServerTimeSync,
             PacketHandlerGameReadyNtf, PacketHandlerQueueInfoSync, PacketHandlerListRoleRep,
             PacketHandlerCreateRoleRep, PacketHandlerRemoveRoleRep, PacketHandlerEnterRoleRep,
             PacketHandlerScriptCallNtf, PacketHandlerClientPingRep, PacketHandlerPlayerBaseInfoSync,
             PacketHandlerPlayerValuesSync, PacketHandlerPlayerVarsSync, PacketHandlerGuildBaseInfoSync,
             PacketHandlerGuildValuesSync, PacketHandlerGuildVarsSync>();
}

}  // namespace rivod
