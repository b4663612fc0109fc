#include "resources/download/ftp_tool.h"

#include "base/log.h"
#include "base/utf16.h"
#include "engine/core/runtime.h"
#include "engine/platform/request_quota.h"
#include "engine/platform/settings.h"
#include "engine/platform/web_request.h"

namespace rivod {
namespace {

struct FtpState {
    std::string user = engine::CurrentSettings().Text("ftp.user");
    std::string password = engine::CurrentSettings().Text("ftp.password");
    /// Kept, because letting go of a request aborts it.
    std::vector<std::shared_ptr<engine::WebRequest>> uploads;
};

std::shared_ptr<engine::WebRequest> Start(const std::string& url, bool tls, std::optional<std::string> upload) {
    const FtpState& state = engine::Service<FtpState>();
    return engine::WebRequest::Ftp(url, {state.user, state.password, tls, std::move(upload)});
}

/// The URL stays out of the log: it may hold a password.
bool Succeeded(const engine::WebRequest& request) {
    if (!request.Error().empty()) base::LogError("[FTPTool]{0}", request.Error());
    return request.Error().empty();
}

}  // namespace

void FTPTool::SetUsrPwd(std::string user, std::string password) {
    FtpState& state = engine::Service<FtpState>();
    state.user = std::move(user);
    state.password = std::move(password);
}

void FTPTool::UploadAsync(const std::string& url, std::string bytes) {
    auto& uploads = engine::Service<FtpState>().uploads;
    // Scripts start these, and nothing waits for them.
    std::shared_ptr<void> ticket = engine::TakeScriptRequest();
    const engine::WebRequest* request = uploads.emplace_back(Start(url, true, std::move(bytes))).get();
    uploads.back()->HoldWhileRunning(std::move(ticket));
    uploads.back()->completed = [&uploads, request] {
        Succeeded(*request);
        std::erase_if(uploads, [&](const auto& upload) { return upload.get() == request; });
    };
}

// The transfers that finish inside the call log in over explicit TLS too, so that the password never crosses in the
// clear.
void FTPTool::Upload(const std::string& url, std::string bytes) {
    const auto request = Start(url, true, std::move(bytes));
    request->Finish();
    if (Succeeded(*request)) base::Log(request->StatusText());
}

void FTPTool::Download(const std::string& url) {
    // One of the scripts' requests while it runs. What it fetches goes to the log, which keeps a line's first 64 KiB.
    std::shared_ptr<void> ticket = engine::TakeScriptRequest();
    const auto request = Start(url, true, std::nullopt);
    request->HoldWhileRunning(std::move(ticket));
    request->Finish();
    if (Succeeded(*request)) base::Log(base::ToValidUtf8(request->Body()));
}

}  // namespace rivod
