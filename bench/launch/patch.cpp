// A patch from a loopback server beside curl and md5sum, and how the difference grows with the number of bundles.
#include <sys/wait.h>

#include <csignal>
#include <random>

#include "base/log.h"
#include "engine/assets/manifest.h"
#include "engine/assets/packer.h"
#include "engine/core/core.h"
#include "engine/platform/settings.h"
#include "launch/update/resource_update_module.h"
#include "launch/wiring.h"
#include "resources/store/bundle_sources.h"
#include "resources/store/local_store.h"
#include "support/figures.h"
#include "support/http_server.h"
#include "support/temp_folder.h"

namespace rivod {
namespace {

// Sets the highest name too: the bundles run from b0 to b199.
constexpr int kBundles = 200;
constexpr int kInFlight = 10;
constexpr std::size_t kBundleBytes = 1 << 20;

// The package is written while `sources` holds just the seven empty bundles. The 200 noise bundles
// are added afterwards and go to the server's folder alone, so they are what a patch has to fetch.
void Pack(const test::TempFolder& folder) {
    const engine::Runtime runtime;
    engine::FileMap sources;
    for (const std::string name : {"lua_config_client", "lua_config_normal", "lua_config_proto", "lua_config_string",
                                   "lua_config_ui", "shaders", "audiose"}) {
        sources["bundles/" + name + "/empty.txt"] = "";
    }
    engine::WriteFiles(folder / "package", engine::PackedContent(sources).Package("Android"));
    // The default seed gives the same noise in every run.
    std::mt19937 random;
    for (int i = 0; i < kBundles; ++i) {
        // Random bytes hardly compress, so about 1 MB per bundle has to travel.
        std::string& bytes = sources[base::Format("bundles/b{0}/noise.txt", i)] = std::string(kBundleBytes, 0);
        // std::ranges::generate takes its generator by value. Without std::ref each bundle would
        // start from the same state and hold the same bytes.
        std::ranges::generate(bytes, std::ref(random));
    }
    engine::WriteFiles(folder / "server/Android", engine::PackedContent(sources).ServerFolder("Android"));
}

/// In a process of its own, so that the server's memory is not counted.
class ServerProcess {
public:
    // The child stays inside this constructor until it is killed, so it does not go on to run the
    // measurements.
    explicit ServerProcess(const test::TempFolder& folder) : m_process(fork()) {
        if (m_process == 0) {
            Pack(folder);
            const test::HttpServer server(folder / "server");
            // Written last, and atomically, because the parent takes the file's existence as the
            // sign that the content is packed and the server is up.
            base::WriteFileAtomically(folder / "url", server.Url());
            for (;;) pause();
        }
        while (!exists(folder / "url")) {
            // With WNOHANG, waitpid returns 0 while the child runs. Another result means that it
            // has ended or cannot be waited for, and the loop would otherwise go on for good.
            if (waitpid(m_process, nullptr, WNOHANG) != 0) throw base::Error("the server did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        m_url = *base::ReadFile(folder / "url");
    }
    ~ServerProcess() {
        // The child has no way out of its loop, so it is killed, and the wait then clears its
        // entry from the process table.
        kill(m_process, SIGKILL);
        waitpid(m_process, nullptr, 0);
    }

    const std::string& Url() const { return m_url; }

private:
    pid_t m_process;
    std::string m_url;
};

/// The whole bundle start-up, into an empty store.
void RunPatch(const test::TempFolder& folder, const std::string& url) {
    // A new folder for each call, so that no run finds the bundles of the one before. It is
    // declared ahead of the runtime and so outlives it.
    const test::TempFolder data;
    engine::Runtime runtime;
    engine::CurrentSettings().packageFolder = folder / "package";
    engine::CurrentSettings().dataFolder = data.Path();
    WireLaunchIntoLowerFloors();
    BundleSources::Current().UsePackageOnly();
    BundleSources::Current().BeginServerUpdate();
    const auto update = engine::SceneObject::Create()->AddComponent<ResourceUpdateModule>();
    update->SetEnabled(false);
    // Drops the last character, the slash that RunCurl relies on when it appends its path
    // directly.
    update->SetUrl(url.substr(0, url.size() - 1));
    update->StartCheckABFile();
    while (!update->IsDown()) runtime.Step(1e-6);
    // Looks at the last bundle, b199, as a sample of the whole.
    if (!LocalStore::Current().CheckABFileExistAndMD5(base::Format("b{0}", kBundles - 1), false)) {
        throw base::Error("the patch is incomplete");
    }
}

/// The same bundles by curl into a fresh folder, and then through md5sum if `check`.
void RunCurl(const std::string& url, bool check) {
    const test::TempFolder data;
    // The quotes keep the shell away from the brackets, which curl itself expands to b0 up to
    // b199. `--fail` turns an HTTP error into a failed command, and `&&` lets a failure of any
    // step reach the exit status.
    const std::string command =
        base::Format("cd {0} && curl --no-progress-meter --fail --parallel --parallel-max {1} -O '{2}Android/b[0-{3}]'",
                     data.Path(), kInFlight, url, kBundles - 1) +
        (check ? " && md5sum * >/dev/null" : "");
    if (std::system(command.c_str()) != 0) throw base::Error("curl failed");
}

void MeasurePatch() {
    const test::TempFolder folder;
    // Declared after the folder, so that the server is gone before its files are deleted.
    const ServerProcess server(folder);
    // Taken before the first patch, and the growth is worked out before Compare repeats it,
    // because a peak does not fall again and later runs could raise it.
    const double before = bench::ResidentMegabytes();
    RunPatch(folder, server.Url());
    const double growth = bench::PeakMegabytes() - before;
    const auto patch = [&] { RunPatch(folder, server.Url()); };
    // Wall time, since curl, md5sum and the server work in other processes, whose processor time
    // is not this one's.
    bench::Compare({.figure = "patch of 200 bundles of 1 MB",
                    .baseline = "curl --parallel, then md5sum",
                    .limit = 1.5,
                    .clock = bench::Clock::Wall},
                   patch, [&] { RunCurl(server.Url(), true); });
    bench::Compare({.figure = "the same patch", .baseline = "curl --parallel alone", .clock = bench::Clock::Wall},
                   patch, [&] { RunCurl(server.Url(), false); });
    // The limit comes to 20 MB, a tenth of the 200 MB that a patch brings in.
    bench::ReportLimit("memory growth during that patch", growth, 2 * kInFlight, "MB");
}

/// Of a store in which every bundle is missing.
bench::Side Difference(int count) {
    return [=](const std::function<void(const bench::Work&)>& measure) {
        const test::TempFolder data;
        const engine::Runtime runtime;
        engine::CurrentSettings().dataFolder = data.Path();
        std::vector<engine::Manifest::Entry> entries;
        std::string list;
        for (int i = 0; i < count; ++i) {
            // Name and hash agree with the line written to the list: for i = 7 the entry is
            // bundle7 with 7, and the line is bundle7|1000|7. What makes the bundles differ is
            // therefore their missing files.
            entries.push_back({base::Format("bundle{0}", i), std::to_string(i)});
            list += base::Format("bundle{0}|1000|{0}\n", i);
        }
        const engine::Manifest manifest(std::move(entries));
        LocalStore::SaveBytesToFile("files.txt", list);
        BundleSources sources;
        sources.SetDataLoadMode(DataLoadModeEnum::SPathABMode);
        sources.SetClientVersionType(ClientVersionNewType::ServerNew_SPath);
        measure([&] {
            // Read again on each pass, so the figure includes parsing the list.
            LocalStore::Current().ReadFileTxt();
            sources.CheckLocalPathABFileList(manifest);
            // No bundle file was written, so the difference must name all `count` of them. A
            // shortcut that skipped some would fail here and not pass as a gain.
            if (std::ssize(sources.CheckPatchABFileDiff(manifest, false).bundles) != count)
                throw base::Error("a wrong difference");
        });
    };
}

}  // namespace
}  // namespace rivod

int main() {
    using namespace rivod;
    base::SetLogToConsole(false);
    // Before the patch, whose heap and files the sides' processes would otherwise start with.
    bench::CompareApart({.figure = "difference over 10,000 bundles", .baseline = "over 1,000", .limit = 12},
                        Difference(10'000), Difference(1'000));
    MeasurePatch();
}
