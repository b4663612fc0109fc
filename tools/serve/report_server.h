#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace rivod::serve {

/// Where the sample's scripts put their reports: a vsftpd on loopback, with a certificate made for 127.0.0.1 when it
/// starts. It speaks explicit TLS to clients that ask for it, as uploads do, and plain FTP to the others unless
/// `requireTls` is set. Anonymous users log in with the one password given.
class ReportServer {
public:
    /// Keeps its files, configuration and certificate in `folder`. Port 0 takes a free one. Throws Error when vsftpd or
    /// openssl is missing, or the server does not come up.
    ReportServer(const std::filesystem::path& folder, const std::string& password, int port, bool requireTls = false);
    ~ReportServer();
    ReportServer(const ReportServer&) = delete;
    ReportServer& operator=(const ReportServer&) = delete;

    int Port() const { return m_port; }
    /// What a client must trust to reach it.
    std::filesystem::path Certificate() const { return m_folder / "certificate.pem"; }
    std::filesystem::path Files() const { return m_folder / "files"; }

private:
    std::filesystem::path m_folder;
    int m_port;
    pid_t m_process = 0;
};

}  // namespace rivod::serve
