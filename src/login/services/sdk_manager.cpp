#include "login/services/sdk_manager.h"

#include "base/numbers.h"
#include "engine/core/core.h"
#include "framework/game/server_time.h"
#include "launch/config/debug_config.h"
#include "login/mirrors/guild.h"
#include "login/mirrors/player.h"
#include "login/road/login_manager.h"
#include "login/services/analytics_mgr.h"
#include "login/services/json_fields.h"
#include "login/services/sdk_event_controller.h"
#include "resources/client.h"
#include "script/values.h"

namespace rivod {
namespace {

using engine::ChannelService;

std::int64_t PlayerValue(PlayerValueDef key) {
    return Player::Self().GetValues().GetValue(key);
}

void ReportLevel(std::int64_t level) {
    AnalyticsMgr::SetLevel(base::Saturate<int>(static_cast<double>(level)));
}

double ReadAmount(const base::Json& item) {
    const DebugConfig& debug = DebugConfig::Instance();
    if (!debug.PayDebugFlag()) return json_fields::Number(item, "amount");
    if (const auto amount = base::ParseDouble(debug.GetPayDebugValue())) return *amount;
    throw base::Error("the debug value of a payment is not a number");
}

/// None after a logged failure.
std::optional<engine::ChannelOrder> ReadOrder(const base::Json& item) {
    engine::ChannelOrder order;
    order.goodsId = json_fields::Text(item, "id");
    order.goodsName = json_fields::Text(item, "name");
    std::string_view failureLine = "价格获取失败：{0}";
    try {
        order.amount = ReadAmount(item);
        failureLine = "数量获取失败：{0}";
        order.count = json_fields::Integer(item, "count");
    } catch (const base::Error& error) {
        base::LogError(failureLine, error.what());
        return std::nullopt;
    }
    order.orderId = json_fields::Text(item, "cp_order");
    order.callbackUrl = DebugConfig::Instance().GetPayCallbackUrl();
    order.extraParams = json_fields::Text(item, "extra_params");
    return order;
}

}  // namespace

std::string SDKManager::RoleAttribute::ToString() const {
    return base::Format("roleId:{0}roleLevel:{1}roleName:{2}roleCT:{3}roleLUT:{4}", roleId, roleLevel, roleName, roleCT,
                        roleLUT);
}

SDKManager& SDKManager::Instance() {
    return engine::Service<SDKManager>();
}

SDKManager::SDKManager() {
    const auto container = engine::SceneObject::Create("ChannelListener");
    container->AddComponent<SDKEventController>();
    engine::KeepAcrossLoads(container);
}

int SDKManager::ChannelId() {
    if (!_channelId) _channelId = ChannelService::Current().Type();
    return *_channelId;
}

const std::string& SDKManager::ChannelName() {
    if (!_channelName) _channelName = ChannelService::Current().Name();
    return *_channelName;
}

int SDKManager::GetGroupChannel() {
    return Client::Channel();
}

void SDKManager::InitSDK() {
    ChannelService::Current().Init();
}

void SDKManager::Login(base::Action<> onSuccess) {
    base::Log("Login--->");
    hasReceiveRelogin = isShouldRelogin = false;
    if (onSuccess) _loginCallback = std::move(onSuccess);
    isInitRetry = !isInitSucc;
    isInitSucc ? ChannelService::Current().Login() : InitSDK();
}

void SDKManager::InvokeLoginFailCallback() {
    std::exchange(_loginFailCallback, nullptr)();
}

void SDKManager::Initialize() {
    OnSDKLoginGame();
    isLogoutSucc = isSwitchAcc = logoutDoNotNeedRep = false;
    _loginCallback = nullptr;
    hasCallInitialize = true;
}

void SDKManager::OnSDKLoginGame() {
    hasCallSDKLogin = hasReceiveRelogin = isShouldRelogin = false;
    loginSDKCBInfo.reset();
}

void SDKManager::Logout() {
    isLogoutSucc = logoutDoNotNeedRep = false;
    ChannelService::Current().Logout();
}

void SDKManager::LogoutDoNotNeedRep() {
    logoutDoNotNeedRep = true;
    ChannelService::Current().Logout();
}

void SDKManager::OnLoggedOut(bool success) {
    loginSDKCBInfo.reset();
    if (logoutDoNotNeedRep) return Initialize();
    isLogoutSucc = success;
}

void SDKManager::ExitGame() {
    base::Log("ExitGame--->");
    ChannelService& channel = ChannelService::Current();
    channel.HasExitDialog() ? channel.Exit() : LoginManager::Instance()->ExitGame();
}

void SDKManager::Pay(const std::string& itemJson, script::ScriptFunctionRef callback) {
    payCallback = std::move(callback);
    const std::optional<base::Json> item = json_fields::ParseObject(itemJson);
    if (!item) return base::LogError("nothing is paid: the item is no JSON object");
    const std::optional<engine::ChannelOrder> order = ReadOrder(*item);
    if (!order) return;
    ChannelService::Current().Pay(*order, m_role);
    AnalyticsMgr::RequestCharge(order->orderId, order->goodsName, order->amount, "CNY", order->count, ChannelName());
}

void SDKManager::ReportPayResult(int result) const {
    // A copy, because the function may start the next payment.
    script::ScriptFunctionRef(payCallback).CallIfSet(result);
}

void SDKManager::OnPlyerLogin(std::uint64_t createTime) {
    roleAttr.roleCT = std::to_string(createTime);
    base::Log("OnPlyerLogin-->{0}", roleAttr.ToString());
}

void SDKManager::OnRoleCreate(std::uint64_t roleId, std::string name, std::uint64_t createTime) {
    roleAttr = {roleId, 1, std::move(name), std::to_string(createTime), ""};
    Upload(UploadType::CreateRole, roleAttr);
    base::Log("OnRoleCreate-->{0}", roleAttr.ToString());
}

void SDKManager::TakeRoleFromPlayer(std::string levelUpTime) {
    const Player& player = Player::Self();
    roleAttr = {player.Id, PlayerValue(PLAYER_VALUE_LEVEL), player.NickName, roleAttr.roleCT, std::move(levelUpTime)};
}

void SDKManager::OnRoleLogin() {
    TakeRoleFromPlayer("");
    Upload(UploadType::EnterGame, roleAttr);
    base::Log("OnRoleLogin-->{0}", roleAttr.ToString());
    AnalyticsMgr::SetAccount(std::to_string(roleAttr.roleId), roleAttr.roleName, Client::ZoneName().value_or(""));
    ReportLevel(roleAttr.roleLevel);
}

void SDKManager::OnValueChanged(std::uint32_t key, std::int64_t delta) {
    // A rise by the whole level is only its first arrival.
    if (key != PLAYER_VALUE_LEVEL || delta <= 0 || delta >= PlayerValue(PLAYER_VALUE_LEVEL)) return;
    constexpr std::uint64_t kMillisecondsPerSecond = 1000;
    TakeRoleFromPlayer(std::to_string(ServerTime::GetCurTime() / kMillisecondsPerSecond));
    Upload(UploadType::RoleLevelUp, roleAttr);
    ReportLevel(roleAttr.roleLevel);
}

void SDKManager::Upload(UploadType type, const RoleAttribute& role) {
    const std::shared_ptr<LuaGuild> guild = Player::Self().GetLua()->GetMyGuild();
    m_role = {.serverName = Client::ZoneName().value_or(""),
              .serverId = std::to_string(Client::Zone()),
              .roleId = std::to_string(role.roleId),
              .roleName = role.roleName,
              .roleLevel = std::to_string(role.roleLevel),
              .createTime = role.roleCT,
              .gender = "Male",
              .balance = std::to_string(PlayerValue(PLAYER_VALUE_DIAMOND)),
              .vipLevel = std::to_string(PlayerValue(PLAYER_VALUE_VIP_LEVEL)),
              .power = std::to_string(PlayerValue(PLAYER_VALUE_FIGHTPOWER)),
              .profession = "none",
              .professionId = "0",
              .partyName = guild ? guild->Name() : "",
              .partyId = std::to_string(guild ? guild->Id() : 0),
              .partyRoleId = "0",
              .partyRoleName = "none",
              .friendList = "none"};
    switch (type) {
        case UploadType::CreateRole: return ChannelService::Current().ReportRoleCreated(m_role);
        case UploadType::EnterGame: return ChannelService::Current().ReportGameEntered(m_role);
        case UploadType::RoleLevelUp: return ChannelService::Current().ReportRoleUpdated(m_role);
        case UploadType::ExitGame: return;
    }
}

}  // namespace rivod
