#pragma once

#include "base/delegate.h"
#include "framework/text/language_service.h"

namespace rivod {

/// The login's rows of the hint table.
enum class LoginHint {
    WrongAccount = 1,
    TokenRefused = 9,
    NetworkError = 10,
    LoggedInElsewhere = 11,
    AskSwitchAccount = 12,
    AskExit = 13,
    KickedOut = 15,
    Maintenance = 32,
    LoginFailed = 38,
    QueuePosition = 39,
    ServerFull = 40,
    VersionSuffix = 41,
    BadRoleName = 42,
    RoleNotCreated = 43,
    ForcedLogout = 45,
};

/// Its rows of the interface table.
enum class LoginLabel {
    AskResetCache = 521,
    Server = 1003,
    ServerPage = 1008,
    LastLogin = 1011,
    AllRoles = 1012,
    Recommended = 1013,
    ServerList = 1014,
    EmptyAccount = 1021,
    Confirm = 1024,
};

template <class... Arguments>
std::string TextOf(LoginHint hint, const Arguments&... arguments) {
    return LanguageService::Instance()->GetFromFileWithParam(TextType::HINT, static_cast<int>(hint), arguments...);
}

template <class... Arguments>
std::string TextOf(LoginLabel label, const Arguments&... arguments) {
    return LanguageService::Instance()->GetFromFileWithParam(TextType::INTERFACE, static_cast<int>(label),
                                                             arguments...);
}

// Message boxes whose buttons close them, and then go on with the action.
void Tell(LoginHint hint, base::Action<> onOk = {});
void Ask(LoginHint hint, base::Action<> onOk, base::Action<> onCancel = {});

}  // namespace rivod
