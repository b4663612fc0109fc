#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/zip.h"
#include "engine/platform/settings.h"
#include "support/engine_test.h"
#include "support/http_server.h"

namespace rivod::test {

enum class Packing { Plain, Zipped, Mini };

struct PhoneKind {
    engine::Platform platform = engine::Platform::Android;
    Packing packing = Packing::Plain;
};
std::string PrintToString(const PhoneKind& kind);

/// One run of the client, from the launcher scene on.
class Run : public EngineTest {
public:
    using EngineTest::Frames;
    using EngineTest::RunFor;
    using EngineTest::RunUntil;

    const CapturedLog& Log() const { return m_log; }
    [[nodiscard]] bool ReachesLogin() {
        return RunUntil([this] { return loginShown; }, 60);
    }
    /// Waits for an active text that holds `part`.
    [[nodiscard]] bool Shows(const std::string& part, double limit = 60);
    /// Waits for a box with that text and confirms it.
    [[nodiscard]] bool Confirms(const std::string& part);
    /// Once the login is shown, starts the game's scripts from the bundles, and tells whether they started.
    [[nodiscard]] bool StartsScripts();

    bool loginShown = false;

private:
    void TestBody() override {}
};

/// A phone with the release 1.0.0 installed, and its operator's file server.
///
/// Release n has the version 1.0.n, and scripts that start. The bundles "lua" and "maps/town" differ in every release,
/// "odd" has one content in the odd releases and another in the even ones, "added" appears in release 1, and "big" is
/// over a megabyte from release 3 on. From release 4 on, the bundled notice panel holds the template of the new bundle
/// "seal".
class Phone {
public:
    explicit Phone(PhoneKind kind = {});

    /// Puts a release and its launch files on the server.
    void Publish(int release, const std::string& oldestVersion = "1.0.0");
    void Serve(const std::string& path, const std::string& content) const;
    /// The server's path of a file of the platform's folder.
    std::string Asset(const std::string& name = {}) const;
    /// The names that were fetched from that folder, each once for every request.
    std::vector<std::string> FetchedAssets() const;

    std::unique_ptr<Run> Launch() const;
    /// Checks that every bundle is read as the server has it, and that nothing of the update is left over.
    void ExpectRunning(int release) const;

    std::filesystem::path Data() const { return m_folder / "data"; }
    std::filesystem::path Store() const { return Data() / "rivod/assets" / PlatformName(); }
    std::filesystem::path Package() const { return m_folder / "package" / PlatformName(); }
    std::filesystem::path ServerFile(const std::string& path) const { return m_folder / "server" / path.substr(1); }
    HttpServer& Server() { return m_server; }

    int versionCode = 1;

private:
    std::string PlatformName() const;

    PhoneKind m_kind;
    TempFolder m_folder;
    HttpServer m_server{m_folder / "server"};
};

/// Launches in a child process from the present store, until `reached`, and gives the child's peak memory over the
/// launch in kB, or -1 when it did not get there. The store is the same afterwards.
long PeakOfLaunch(const Phone& phone, const std::function<bool(Run&)>& reached);

}  // namespace rivod::test
