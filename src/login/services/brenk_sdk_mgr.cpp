#include "login/services/brenk_sdk_mgr.h"

#include "base/strings.h"
#include "engine/core/core.h"
#include "engine/platform/vendor/activities.h"
#include "engine/platform/vendor/desktop_vendor.h"
#include "login/services/analytics_mgr.h"
#include "login/services/json_fields.h"
#include "login/services/sdk_manager.h"

namespace rivod {
namespace {

using BrenkBaseData = BrenkSDKMgr::BrenkBaseData;
using EventType = BrenkSDKMgr::BrenkEventType;

struct SerialNumbers {
    int next = 0;
};

std::string WithoutSession(const std::string& text) {
    std::optional<base::Json> event = json_fields::ParseObject(text);
    if (event && event->Find(AttrName::SESSION_ID)) {
        event->Set(AttrName::SESSION_ID, engine::kMaskedSecret);
        return event->Dump();
    }
    return base::Contains(text, AttrName::SESSION_ID) ? engine::kMaskedSecret : text;
}

}  // namespace

BrenkBaseData::BrenkBaseData() {
    SetData("data_ins_key", engine::Service<SerialNumbers>().next++);
}

std::string BrenkBaseData::GetData(std::string_view name) const {
    return m_attributes.Find(name) ? json_fields::Text(m_attributes, name) : "";
}

int BrenkBaseData::GetInt(std::string_view name) const {
    return json_fields::Integer(m_attributes, name);
}

void BrenkBaseData::StringToData(std::string_view text) {
    std::optional<base::Json> attributes = json_fields::ParseObject(text.empty() ? "{}" : text);
    if (!attributes) throw base::Error("the account service's attributes are no JSON object");
    m_attributes = std::move(*attributes);
}

BrenkSDKMgr& BrenkSDKMgr::Inst() {
    return engine::Service<BrenkSDKMgr>();
}

BrenkSDKMgr::BrenkSDKMgr() : m_activity(engine::Activity::Current()) {
    m_activity.onEvent = [this](int type, const std::string& text) { OnBrenkSDKEvent(EventType{type}, text); };
}

void BrenkSDKMgr::Init() {
    m_activity.Call("InitSDK");
}

void BrenkSDKMgr::Login() {
    m_activity.Call("Login");
}

void BrenkSDKMgr::Logout() {
    m_activity.Call("Logout");
}

void BrenkSDKMgr::SwitchAccount() {
    m_activity.Call("SwitchAccount");
}

void BrenkSDKMgr::ShowToolBar(bool visible) {
    m_activity.Call("ShowToolBar", {visible});
}

void BrenkSDKMgr::UploadGameInfo(const BrenkBaseData& data) {
    m_activity.Call("SubmitGameData", {data.DataToString()});
}

void BrenkSDKMgr::PayItem(const BrenkBaseData& data) {
    m_activity.Call("PayItem", {data.DataToString()});
}

void BrenkSDKMgr::GetVipInfo(const std::string& userId) {
    m_activity.Call("CallAnyFunction", {"GetVipInfo", userId});
}

void BrenkSDKMgr::ExitGame() {
    m_activity.Call("ExitGame");
}

std::string BrenkSDKMgr::GetChannel() {
    return m_activity.Call("GetChannel").AsString();
}

std::string BrenkSDKMgr::GetSdkVersion() {
    return m_activity.Call("GetVersion").AsString();
}

std::string BrenkSDKMgr::ConvertToLoginData(const BrenkBaseData& user) {
    return base::Json(base::Json::Object{{"id", user.GetData(AttrName::USER_ID)},
                                         {"token", user.GetData(AttrName::SESSION_ID)},
                                         {"data", GetChannel()},
                                         {"version", GetSdkVersion()}})
        .Dump();
}

void BrenkSDKMgr::LogEvents(std::string_view eventId, std::string_view content) {
    if (eventId != std::to_string(AnalyticsMgr::TYPE_RECHARGE_SUCCESS)) return;
    BrenkBaseData report;
    report.SetData(AttrName::DATA_TYPE, GAME_PURCHASE);
    const std::optional<base::Json> charge = json_fields::ParseObject(content);
    if (!charge || !charge->Find("price")) return;
    report.SetData(AttrName::REAL_PRICE, json_fields::Text(*charge, "price"));
    report.SetData(AttrName::ITEM_NAME, json_fields::Text(*charge, "item_name"));
    report.SetData(AttrName::BILL_NUMBER, json_fields::Text(*charge, "game_order_id"));
    if (charge->Find("pay_type")) report.SetData(AttrName::PAY_TYPE, json_fields::Text(*charge, "pay_type"));
    UploadGameInfo(report);
}

void BrenkSDKMgr::OnBrenkSDKEvent(BrenkEventType type, const std::string& text) {
    constexpr std::array kNames{"Init", "Login", "Logout", "Relogin", "VipInfo", "ExitGame", "Pay"};
    const int number = static_cast<int>(type);
    const bool known = number >= 0 && number < std::ssize(kNames);
    base::Log("OnBrenkSDKEvent--->eventType:{0}eventStr:{1}", known ? kNames[number] : std::to_string(number),
              WithoutSession(text));
    if (!known) return;

    BrenkBaseData event;
    event.StringToData(text);
    const int result = event.GetInt(AttrName::RESULT_CODE);
    const bool success = result == SUCCESS;
    SDKManager& facade = SDKManager::Instance();
    switch (type) {
        case EventType::Init:
            facade.isInitSucc = success;
            if (std::exchange(facade.isInitRetry, false)) success ? facade.Login() : facade.InvokeLoginFailCallback();
            break;
        case EventType::Login:
            if (!success) return facade.InvokeLoginFailCallback();
            facade.loginSDKCBInfo = ConvertToLoginData(event);
            break;
        case EventType::Logout: facade.OnLoggedOut(success); break;
        case EventType::Relogin:
            facade.isSwitchAcc = success;
            facade.hasReceiveRelogin = true;
            break;
        // Cancelled is 2 and failed 1 here, the reverse of the channel's.
        case EventType::Pay: facade.ReportPayResult(success ? 0 : result == PAY_CANCEL ? 2 : 1); break;
        case EventType::VipInfo:
        case EventType::ExitGame: break;
    }
}

}  // namespace rivod
