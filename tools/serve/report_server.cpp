/*
 * Runs vsftpd as a child process for as long as a ReportServer object lives. The constructor
 * settles the port, writes the certificate, password list and configuration into the folder, then
 * forks and polls until the port accepts connections. The helpers probe loopback ports with
 * short-lived sockets. The destructor stops the child and reaps it.
 */
#include "report_server.h"

#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"

namespace rivod::serve {
namespace {

constexpr const char* kServer = "/usr/sbin/vsftpd";

// Port and address go in network byte order, as the socket calls expect.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 lets the kernel choose, and getsockname tells which port it chose. The probe
// is closed again, since vsftpd has to bind the port itself.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    if (!bound) throw base::Error("no free port for the report server");
    return ntohs(address.sin_port);
}

/// As vsftpd binds it: a port in use by a listener stays taken, one that only lingers after a close is free.
bool IsFree(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in address = Loopback(port);
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

bool IsListening(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

// Makes a path one word for the shell. A quote inside closes the string, adds an escaped quote and
// opens it again: a'b becomes 'a'\''b'.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + base::Replace(path.string(), "'", "'\\''") + "'";
}

}  // namespace

ReportServer::ReportServer(const std::filesystem::path& folder, const std::string& password, int port, bool requireTls)
    : m_folder(std::filesystem::absolute(folder)), m_port(port == 0 ? FreePort() : port) {
    if (access(kServer, X_OK) != 0) throw base::Error("{0} is missing", kServer);
    // Whoever holds the port would answer the wait for vsftpd below in its stead.
    if (!IsFree(m_port)) throw base::Error("the report server can't listen on port {0}: is it taken?", m_port);
    // Also creates the folder above it, which the key, certificate and configuration below need.
    std::filesystem::create_directories(Files());
    const std::filesystem::path key = m_folder / "key.pem";
    // Clients connect by address, so the certificate names the IP as a subject alternative name.
    // With -nodes the key has no passphrase, which nobody would be there to type.
    const std::string makeCertificate = base::Format(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout {0} -out {1} 2>/dev/null",
        Quoted(key), Quoted(Certificate()));
    if (std::system(makeCertificate.c_str()) != 0) throw base::Error("openssl could not make a certificate");

    base::WriteFileAtomically(m_folder / "passwords", password + "\n");
    const std::filesystem::path config = m_folder / "vsftpd.conf";
    // The password file lists what an anonymous user may give as password. Without `requireTls`
    // TLS stays on offer, but logins and transfers may also go without it.
    base::WriteFileAtomically(
        config,
        base::Format("listen=YES\nlisten_address=127.0.0.1\nlisten_port={0}\nrun_as_launching_user=YES\n"
                     "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\nanonymous_enable=YES\nlocal_enable=NO\n"
                     "anon_root={1}\nwrite_enable=YES\nanon_upload_enable=YES\nanon_world_readable_only=NO\n"
                     "secure_email_list_enable=YES\nemail_password_file={2}\ndelay_failed_login=0\n"
                     "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl={5}\nforce_anon_data_ssl={5}\n"
                     "rsa_cert_file={3}\nrsa_private_key_file={4}\n",
                     m_port, Files().string(), (m_folder / "passwords").string(), Certificate().string(), key.string(),
                     requireTls ? "YES" : "NO"));

    m_process = fork();
    if (m_process == 0) {
        // It must not outlive the servers that started it, which block the signals that end them.
        sigset_t none;
        // The signal mask survives exec. If SIGTERM stayed blocked, the destructor's signal would
        // remain pending and its waitpid would hang.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execl(kServer, kServer, config.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails. Unlike exit, it doesn't run the parent's exit handlers or
        // flush its copied buffers a second time.
        _exit(127);
    }
    if (m_process < 0) throw base::Error("vsftpd could not be started");
    // Up to 400 pauses of 5 ms, so about two seconds. With WNOHANG, waitpid returns 0 while the
    // child still runs, and anything else means there is no server left to wait for.
    for (int i = 0; i < 400 && !IsListening(m_port); ++i) {
        if (waitpid(m_process, nullptr, WNOHANG) != 0) {
            m_process = 0;
            throw base::Error("vsftpd ended at once; is port {0} taken?", m_port);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!IsListening(m_port)) {
        // The destructor doesn't run for an object whose constructor throws, so the child has to
        // be stopped and reaped here.
        kill(m_process, SIGTERM);
        waitpid(m_process, nullptr, 0);
        throw base::Error("vsftpd does not listen on port {0}", m_port);
    }
}

ReportServer::~ReportServer() {
    // The check for a positive id matters: kill with 0 would signal the program's whole process
    // group.
    if (m_process > 0 && kill(m_process, SIGTERM) == 0) waitpid(m_process, nullptr, 0);
}

}  // namespace rivod::serve
