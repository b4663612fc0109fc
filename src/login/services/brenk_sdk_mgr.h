#pragma once

#include <string>

#include "base/json.h"
#include "login/services/attr_name.h"

namespace rivod {

namespace engine {
class Activity;
}

/// A second way to an account and payment service, for a build whose activity carries one. Its events set the state of
/// the SDKManager as the channel's listener does.
class BrenkSDKMgr {
public:
    /// Texts by AttrName, which travel as a JSON object. A new one holds its serial number.
    class BrenkBaseData {
    public:
        BrenkBaseData();

        void SetData(std::string_view name, std::string_view text) { m_attributes.Set(name, text); }
        void SetData(std::string_view name, const char* text) { m_attributes.Set(name, text); }
        void SetData(std::string_view name, bool flag) { SetData(name, flag ? "1" : "0"); }
        void SetData(std::string_view name, int number) { SetData(name, std::to_string(number)); }

        /// Empty when it is absent.
        std::string GetData(std::string_view name) const;
        // These two throw Error for what is no integer.
        int GetInt(std::string_view name) const;
        bool GetBool(std::string_view name) const { return GetInt(name) == 1; }

        std::string DataToString() const { return m_attributes.Dump(); }
        /// Replaces everything. Throws Error for a text that is neither empty nor a JSON object.
        void StringToData(std::string_view text);
        void copyData(const BrenkBaseData& other) { m_attributes = other.m_attributes; }

    private:
        base::Json m_attributes;
    };

    enum class BrenkEventType { Init, Login, Logout, Relogin, VipInfo, ExitGame, Pay };

    enum ErrorCode {
        FAILURE = -100,
        SUCCESS = 100,
        INIT_FAILURE = 101,
        LOGIN_CANCEL = 201,
        LOGIN_FAILURE = 202,
        LOGIN_OTHER = 203,
        SWITCH_FAILURE = 301,
        EXIT_COMFIRM = 401,
        EXIT_CANCEL = 402,
        PAY_FAILURE = 501,
        PAY_CANCEL = 502,
        PAY_PAYING = 503,
        PAY_NOCALLBACK = 504,
        PAY_OTHER = 505,
        VIP_FAILURE = 601,
    };

    // Values of DATA_TYPE.
    static constexpr std::string_view ENTER_GAME = "1", CREATE_ROLE = "2", ROLE_LEVEL_UP = "3", EXIT_GAME = "4",
                                      GAME_PURCHASE = "5";
    // Values of PAY_TYPE.
    static constexpr std::string_view IAP = "1", THIRDPAY = "2", EXTRA = "3";
    /// The name by which a phone's activity addresses its events.
    static constexpr std::string_view SDK_RECEIVER = "sdk_receiver";

    static BrenkSDKMgr& Inst();

    BrenkSDKMgr();

    void Init();
    void Login();
    void Logout();
    void SwitchAccount();
    void ShowToolBar(bool visible);
    void UploadGameInfo(const BrenkBaseData& data);
    void PayItem(const BrenkBaseData& data);
    void GetVipInfo(const std::string& userId);
    void ExitGame();
    std::string GetChannel();
    std::string GetSdkVersion();
    static int channelId() { return 0; }

    /// What the login server takes as the password.
    std::string ConvertToLoginData(const BrenkBaseData& user);
    /// Reports a completed charge, and passes over all other events.
    void LogEvents(std::string_view eventId, std::string_view content);
    /// Throws Error for a text without a numeric result code.
    void OnBrenkSDKEvent(BrenkEventType type, const std::string& text);

private:
    engine::Activity& m_activity;
};

}  // namespace rivod
