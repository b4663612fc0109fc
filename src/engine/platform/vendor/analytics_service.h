/*
 * Declares what the game can report about a player: the account, charges, items and missions, with
 * CustomEvent for the rest. The reports return nothing, so a caller can't learn from them whether
 * one arrived; SetAccount alone hands back an object, through which the details of the account
 * follow.
 */
#pragma once

#include <memory>
#include <string>

#include "base/json.h"

namespace rivod::engine {

/// The service that collects what players do. The desktop's only records it.
class AnalyticsService {
public:
    class Account {
    public:
        // Virtual because the caller destroys the implementation through this type.
        virtual ~Account() = default;
        virtual void SetName(const std::string& name) = 0;
        virtual void SetGameServer(const std::string& server) = 0;
        virtual void SetLevel(int level) = 0;
    };

    static AnalyticsService& Current();

    virtual ~AnalyticsService() = default;

    virtual void Start(const std::string& applicationId, const std::string& channel) = 0;
    // The caller owns the account and must keep it for as long as it has details to report.
    virtual std::unique_ptr<Account> SetAccount(const std::string& id) = 0;

    virtual void ChargeRequested(const std::string& orderId, const std::string& item, double amount,
                                 const std::string& currency, double virtualAmount, const std::string& paymentType) = 0;
    // Carries the order's id alone, so it must be the one given to ChargeRequested for the two to
    // be matched.
    virtual void ChargeSucceeded(const std::string& orderId) = 0;
    virtual void CurrencyGiven(double amount, const std::string& reason) = 0;
    virtual void ItemBought(const std::string& item, int number, double price) = 0;
    virtual void ItemUsed(const std::string& item, int number) = 0;

    virtual void MissionBegun(const std::string& mission) = 0;
    virtual void MissionCompleted(const std::string& mission) = 0;
    virtual void MissionFailed(const std::string& mission, const std::string& reason) = 0;

    virtual void CustomEvent(const std::string& action, const base::Json& data) = 0;
};

}  // namespace rivod::engine
