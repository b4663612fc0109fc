#pragma once

#include <string>

namespace rivod {

/// Reports the player's account, payments, economy and missions to the analytics service.
class AnalyticsMgr {
public:
    // The actions that SetEvent knows.
    static constexpr int TYPE_USE_ITEM = 10001;
    static constexpr int TYPE_PURCHASE_ITEM = 10002;
    static constexpr int TYPE_PRESENT_VIRTUAL_CURRENCY = 10003;
    static constexpr int TYPE_RECHARGE_SUCCESS = 10004;

    enum class MissionState { Begin, Complete, Failed };

    static void Init();
    static void SetAccount(const std::string& accountId, const std::string& accountName, const std::string& gameServer);
    /// Does nothing before SetAccount.
    static void SetLevel(int level);

    static void RequestCharge(const std::string& orderId, const std::string& iapId, double currencyAmount,
                              const std::string& currencyType, double virtualCurrencyAmount,
                              const std::string& paymentType);
    static void ChargeSuccess(const std::string& orderId);
    static void OnGetReward(double currencyAmount, const std::string& reason);
    static void Purchase(const std::string& item, int itemNumber, double priceInVirtualCurrency);
    static void UseItem(const std::string& item, int itemNumber);
    /// A state that is no MissionState reports nothing.
    static void SetMission(const std::string& missionId, int state, const std::string& failReason);

    /// `data` is a JSON object; an action that is not one of the four is reported with all of it. A number that can't
    /// be read counts as 1, and a missing text throws Error.
    static void SetEvent(const std::string& actionId, const std::string& data);
};

}  // namespace rivod
