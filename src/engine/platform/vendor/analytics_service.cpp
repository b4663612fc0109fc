/*
 * Records the analytics calls of the game through DesktopVendor and sends nothing anywhere. Each
 * override passes its arguments to Record, which prefixes the name with "analytics." and keeps
 * them in the order of the parameters. No call here queues an answer, so the game hears nothing
 * back.
 */
#include "engine/platform/vendor/analytics_service.h"

#include "engine/platform/vendor/desktop_vendor.h"

namespace rivod::engine {
namespace {

// Turns each argument into a JSON value by its own type: ItemBought("sword", 2, 9.5) is kept as
// one text and two numbers. A new argument type needs a conversion to base::Json.
template <class... Arguments>
void Record(const std::string& name, const Arguments&... arguments) {
    Service<DesktopVendor>().Record("analytics." + name, base::Json::Array{base::Json(arguments)...});
}

// Holds no id, so its records don't say which account they concern; the latest SetAccount record
// before them does.
class DesktopAccount final : public AnalyticsService::Account {
    void SetName(const std::string& name) override { Record("SetName", name); }
    void SetGameServer(const std::string& server) override { Record("SetGameServer", server); }
    void SetLevel(int level) override { Record("SetLevel", level); }
};

// The overrides are private, as calls come through the interface.
class DesktopAnalytics final : public AnalyticsService {
    void Start(const std::string& applicationId, const std::string& channel) override {
        Record("Start", applicationId, channel);
    }

    std::unique_ptr<Account> SetAccount(const std::string& id) override {
        Record("SetAccount", id);
        // A fresh object for each call, even for an id seen before; the caller owns it.
        return std::make_unique<DesktopAccount>();
    }

    void ChargeRequested(const std::string& orderId, const std::string& item, double amount,
                         const std::string& currency, double virtualAmount, const std::string& paymentType) override {
        Record("ChargeRequested", orderId, item, amount, currency, virtualAmount, paymentType);
    }

    void ChargeSucceeded(const std::string& orderId) override { Record("ChargeSucceeded", orderId); }
    void CurrencyGiven(double amount, const std::string& reason) override { Record("CurrencyGiven", amount, reason); }
    void ItemBought(const std::string& item, int number, double price) override {
        Record("ItemBought", item, number, price);
    }
    void ItemUsed(const std::string& item, int number) override { Record("ItemUsed", item, number); }
    void MissionBegun(const std::string& mission) override { Record("MissionBegun", mission); }
    void MissionCompleted(const std::string& mission) override { Record("MissionCompleted", mission); }
    void MissionFailed(const std::string& mission, const std::string& reason) override {
        Record("MissionFailed", mission, reason);
    }
    void CustomEvent(const std::string& action, const base::Json& data) override {
        Record("CustomEvent", action, data);
    }
};

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    // Made at the first call, unless another implementation was wired before.
    return VendorService<AnalyticsService, DesktopAnalytics>();
}

}  // namespace rivod::engine
