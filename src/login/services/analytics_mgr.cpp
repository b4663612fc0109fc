/*
 * Passes the game's reports on accounts, charges, items and missions to the analytics service.
 * Most calls go straight through, but account details need the account object that setting an
 * account returns, which is kept in a shared service. Custom events arrive as JSON text, and the
 * known types are turned into the matching direct reports.
 */
#include "login/services/analytics_mgr.h"

#include "engine/core/core.h"
#include "engine/platform/vendor/analytics_service.h"
#include "login/services/json_fields.h"
#include "login/services/sdk_manager.h"
#include "resources/client.h"

namespace rivod {
namespace {

using engine::AnalyticsService;

// Empty until SetAccount has run, so users must check it first.
std::unique_ptr<AnalyticsService::Account>& KeptAccount() {
    return engine::Service<std::unique_ptr<AnalyticsService::Account>>();
}

// Keeps a report alive when a number cannot be read: the failure is logged and 1 is returned in
// the reader's own type, int or double. A use event with an unreadable item_number thus counts as
// one item. Errors of other types pass through.
template <class Read>
auto ReadOrOne(Read read, const base::Json& event, std::string_view key, std::string_view failureLine) {
    try {
        return read(event, key);
    } catch (const base::Error& error) {
        base::Log(failureLine, error.what());
        return decltype(read(event, key)){1};
    }
}

}  // namespace

void AnalyticsMgr::Init() {
    AnalyticsService::Current().Start(Client::AnalyticsAppID(), SDKManager::Instance().ChannelName());
}

void AnalyticsMgr::SetAccount(const std::string& accountId, const std::string& accountName,
                              const std::string& gameServer) {
    // The new account replaces the kept one, and the reference names the kept pointer itself, so
    // the two calls below fill in the account that SetLevel will use later.
    const auto& account = KeptAccount() = AnalyticsService::Current().SetAccount(accountId);
    account->SetName(accountName);
    account->SetGameServer(gameServer);
}

void AnalyticsMgr::SetLevel(int level) {
    // A level reported before any account is set is dropped.
    if (KeptAccount()) KeptAccount()->SetLevel(level);
}

void AnalyticsMgr::RequestCharge(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount,
                                 const std::string& paymentType) {
    AnalyticsService::Current().ChargeRequested(orderId, iapId, currencyAmount, currencyType, virtualCurrencyAmount,
                                                paymentType);
}

void AnalyticsMgr::ChargeSuccess(const std::string& orderId) {
    AnalyticsService::Current().ChargeSucceeded(orderId);
}

void AnalyticsMgr::OnGetReward(double currencyAmount, const std::string& reason) {
    AnalyticsService::Current().CurrencyGiven(currencyAmount, reason);
}

void AnalyticsMgr::Purchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) {
    AnalyticsService::Current().ItemBought(item, itemNumber, priceInVirtualCurrency);
}

void AnalyticsMgr::UseItem(const std::string& item, int itemNumber) {
    AnalyticsService::Current().ItemUsed(item, itemNumber);
}

void AnalyticsMgr::SetMission(const std::string& missionId, int state, const std::string& failReason) {
    // A state that matches none of the cases reports nothing. The reason is passed on only for a
    // failure.
    switch (static_cast<MissionState>(state)) {
        case MissionState::Begin: return AnalyticsService::Current().MissionBegun(missionId);
        case MissionState::Complete: return AnalyticsService::Current().MissionCompleted(missionId);
        case MissionState::Failed: return AnalyticsService::Current().MissionFailed(missionId, failReason);
    }
}

void AnalyticsMgr::SetEvent(const std::string& actionId, const std::string& data) {
    using namespace json_fields;
    const std::optional<base::Json> event = ParseObject(data);
    // Data that does not parse as an object ends the event here, even for a type that is not
    // listed below.
    if (!event) return base::LogError("自定义打点事件{0}数据源异常", actionId);

    // The id arrives as text and is compared with the decimal form of each type, so a leading zero
    // would already make it a custom event.
    const auto is = [&](int type) { return actionId == std::to_string(type); };
    if (is(TYPE_USE_ITEM)) {
        const int number = ReadOrOne(Integer, *event, "item_number", "获取物品使用数量失败,Exception:{0}");
        UseItem(Text(*event, "item_name"), number);
    } else if (is(TYPE_PURCHASE_ITEM)) {
        const int number = ReadOrOne(Integer, *event, "item_number", "获取购买物品数量失败,Exception:{0}");
        const double price = ReadOrOne(Number, *event, "price", "获取购买物品价格失败,Exception:{0}");
        Purchase(Text(*event, "item_name"), number, price);
    } else if (is(TYPE_PRESENT_VIRTUAL_CURRENCY)) {
        const double amount = ReadOrOne(Number, *event, "diamond_number", "获取购买物品价格失败,Exception:{0}");
        OnGetReward(amount, Text(*event, "source"));
    } else if (is(TYPE_RECHARGE_SUCCESS)) {
        ChargeSuccess(Text(*event, "game_order_id"));
    } else {
        // Unlisted ids are forwarded unchanged with the whole parsed object, so a new event needs
        // no code here unless it should count as one of the direct reports.
        AnalyticsService::Current().CustomEvent(actionId, *event);
    }
}

}  // namespace rivod
