#include <sys/prctl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "file_server.h"
#include "game_servers.h"
#include "net/framer.h"
#include "report_server.h"

namespace rivod::serve {
namespace {

/// Where the sample's content looks for its servers.
constexpr int kFilePort = 7000;
constexpr int kLoginPort = 7001;
constexpr int kGamePort = 7002;
constexpr int kReportPort = 7003;
/// Trusted beside the report server's own certificate, so that the client still reaches the public servers.
constexpr const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

struct Options {
    std::filesystem::path root;
    std::vector<std::filesystem::path> settings;
    std::filesystem::path clientSettings;
};

/// The keys of later files replace those of earlier ones.
base::Json ReadSettings(const std::vector<std::filesystem::path>& files) {
    base::Json settings = base::Json::Object();
    for (const auto& file : files) {
        const base::Json own = base::Json::Parse(base::ReadFile(file).value_or(""));
        for (const auto& [key, value] : own.AsObject()) settings.Set(key, value);
    }
    return settings;
}

std::string NetworkKey(const base::Json& settings) {
    const auto key = BrenkGame::Network::ParseNetworkKey(settings.At("network_key").AsString());
    if (!key) throw base::Error("network_key must be 16 hexadecimal digits");
    return *key;
}

std::string Address(int port) {
    return base::Format("127.0.0.1:{0}", port);
}

/// Blocks the signals that end the program, for every thread started later, so that they can be waited for.
sigset_t BlockEndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return signals;
}

/// Without vsftpd the sample runs on, and only its reports fail.
std::optional<ReportServer> StartReportServer(const base::Json& settings, const Options& options) {
    const bool onFreePorts = !options.clientSettings.empty();
    // Beside the settings that lead a client to it, or else out of the way.
    const std::filesystem::path folder =
        onFreePorts ? std::filesystem::absolute(options.clientSettings).parent_path() / "reports"
                    : std::filesystem::temp_directory_path() / base::Format("rivod-reports-{0}", getpid());
    try {
        const base::Json* ftp = settings.Find("ftp");
        const std::string password = ftp && ftp->Find("password") ? ftp->At("password").AsString() : "";
        // The client logs in over TLS only, so the server takes nothing else.
        return std::optional<ReportServer>(std::in_place, folder, password, onFreePorts ? 0 : kReportPort, true);
    } catch (const std::exception& error) {
        base::LogWarning("no report server: {0}", error.what());
        return std::nullopt;
    }
}

/// The system's certificates and the report server's.
std::filesystem::path WriteTrust(const ReportServer& reports) {
    const std::filesystem::path trust = reports.Certificate().parent_path() / "trust.pem";
    base::WriteFileAtomically(trust, base::ReadFile(kSystemCertificates).value_or("") + "\n" +
                                         base::ReadFile(reports.Certificate()).value_or(""));
    return trust;
}

void Serve(const Options& options) {
    const sigset_t endSignals = BlockEndSignals();
    base::Json settings = ReadSettings(options.settings);
    const bool onFreePorts = !options.clientSettings.empty();
    // Servers on free ports belong to whoever started them, and must not outlive it.
    if (onFreePorts) prctl(PR_SET_PDEATHSIG, SIGTERM);

    Crawl crawl;
    if (const base::Json* crawled = settings.Find("sample_crawl")) {
        crawl = {.path = crawled->At("path").AsString(), .times = crawled->At("times").AsInt()};
    }
    const FileServer files(options.root, onFreePorts ? 0 : kFilePort, crawl);
    const base::Json* queue = settings.Find("sample_queue");
    const GameServers servers({.key = NetworkKey(settings),
                               .loginPort = onFreePorts ? 0 : kLoginPort,
                               .gamePort = onFreePorts ? 0 : kGamePort,
                               .queueLength = queue ? queue->AsInt() : 0});
    const std::optional<ReportServer> reports = StartReportServer(settings, options);
    base::Log("files on {0}, login on {1}, game on {2}, reports on {3}", Address(files.Port()),
              Address(servers.LoginPort()), Address(servers.GamePort()),
              reports ? Address(reports->Port()) : "no port");

    if (onFreePorts) {
        base::Json::Object redirects{{Address(kFilePort), Address(files.Port())},
                                     {Address(kLoginPort), Address(servers.LoginPort())},
                                     {Address(kGamePort), Address(servers.GamePort())}};
        if (reports) {
            redirects.emplace_back(Address(kReportPort), Address(reports->Port()));
            settings.Set("certificates", WriteTrust(*reports).string());
        }
        settings.Set("redirects", std::move(redirects));
        base::WriteFileAtomically(std::filesystem::absolute(options.clientSettings), settings.Dump(2));
    }
    int signal = 0;
    sigwait(&endSignals, &signal);
}

}  // namespace
}  // namespace rivod::serve

int main(int argc, char** argv) {
    rivod::serve::Options options;
    CLI::App line("The sample's file, login and game server, on loopback.", "rivod-serve");
    options.root = "build/sample/server";
    line.add_option("--root", options.root, "The file server's tree")->capture_default_str();
    options.settings = {"sample/settings.json"};
    line.add_option("--settings", options.settings, "The client's settings, for the key; a further file adds to them")
        ->capture_default_str()
        ->check(CLI::ExistingFile);
    line.add_option("--client-settings", options.clientSettings,
                    "Listen on free ports, and when ready write here the settings that lead a client to them");
    CLI11_PARSE(line, argc, argv);

    try {
        rivod::serve::Serve(options);
    } catch (const std::exception& error) {
        std::cerr << "rivod-serve: " << error.what() << '\n';
        return 1;
    }
}
