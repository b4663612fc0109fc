#pragma once

#include <string>

namespace rivod {

/// Lets scripts put a text on an FTP server and fetch a file into the log. Failures of a transfer are logged, never
/// raised.
/// The first user and password are the settings "ftp.user" and "ftp.password".
class FTPTool {
public:
    /// A transfer under way keeps the pair that it began with.
    static void SetUsrPwd(std::string user, std::string password);

    static void UploadStr(const std::string& url, std::string text) { UploadAsync(url, std::move(text)); }
    /// Over explicit TLS with a checked certificate. Returns at once.
    static void UploadAsync(const std::string& url, std::string bytes);
    /// Without TLS. Waits for the server's answer and logs it.
    static void Upload(const std::string& url, std::string bytes);
    /// Waits for the file and logs its text, which the log cuts as any line; nothing goes to a file of its own. Like
    /// UploadStr, one of the requests that scripts start: throws Error when they have as many running as they may.
    static void Download(const std::string& url);
};

}  // namespace rivod
