/*
 * Damages one file that the launch reads, starts the client on it, and then checks that a sound
 * release brings the client back. Each target names a file on the server or in the package, and
 * the one test body runs several rounds for it. In a round the damaged file is also entered in the
 * server's checksums, the launch must end at the login or with a message, and a second launch on
 * the same stored data must reach release 2.
 */
#include "base/md5.h"
#include "base/strings.h"
#include "launch/config/debug_config.h"
#include "launch/config/notice_config.h"
#include "launch/phone.h"
#include "launch/screens/notice_panel.h"
#include "resources/bundles/asset_bundle_module.h"
#include "support/mutator.h"
#include "ui/panels/message_box.h"

namespace rivod::test {
namespace {

using engine::Platform;

/// A file on the server, or in the package when its path is relative; with `inner`, that file inside a bundle.
struct Target {
    std::string name;
    std::string path;
    std::string inner = {};
    // Some package files exist only with a certain packing, so the target chooses how the phone is
    // packed.
    Packing packing = Packing::Plain;
};

void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

class MutatedLaunch : public testing::TestWithParam<Target> {
protected:
    MutatedLaunch() {
        // A mutated URL must not lead anywhere but to this machine.
        setenv("http_proxy", "http://127.0.0.1:2", 1);
        base::SetLogToConsole(false);
    }

    // Both settings belong to the whole process and would otherwise carry over into later tests.
    ~MutatedLaunch() override {
        base::SetLogToConsole(true);
        unsetenv("http_proxy");
    }

    /// With every key that the client reads.
    void PublishLaunchFiles() {
        // Comes first, so that the fuller files below replace any of the same name that it writes.
        m_phone.Publish(1);
        m_phone.Serve("/g1/server_list.json", R"({"id": 1, "name": "s", "version_min": "1.0.0", "version_max": "1.0.1",
            "patch_url": "http://127.0.0.1:1/g1/assets",
            "servers": [{"id": 1, "name": "One", "state": 1, "urls_login": ["h:1"], "urls_game": ["h:2"]}]})");
        m_phone.Serve("/g1/notice.json", R"([
            {"type": 1, "show": 0, "skip": 1, "title": "T", "content": "<a href=u>C</a>", "btntext": "B", "url": "u"},
            {"type": 2, "show": 1, "messagebox": 1, "stringconst": 1, "content": "{0:0.00}"},
            {"type": 3, "show": 1, "onceoneday": 1, "noticeversion": "1.0.0", "content": "A\n|B"},
            {"type": 4, "show": 1}])");
        m_phone.Serve("/g1/debug.json", R"({"login_scene_type": 2, "Res_loading_show_img_type": 1, "config_type": "",
            "Res_loading_show_button_type": 1, "Res_loading_show_button_url_1": "u", "Res_loading_show_next_img_time": 1,
            "channels": [{"sdk_id": 7, "channel_id": 10003, "pay_callback_url": "u"}]})");
    }

    /// Makes the lists vouch for the server's file, so that the client takes it.
    void Vouch(const std::filesystem::path& file, const std::string& before) {
        // The list names files by MD5, so the old sum is swapped for that of the damaged file.
        // When the list itself is the damaged file, it does not contain its own sum and stays as
        // it is.
        const std::string list = base::Replace(base::ReadFile(m_phone.ServerFile(m_phone.Asset("files.txt"))).value(),
                                               base::Md5Hex(before), base::Md5HexOfFile(file).value());
        m_phone.Serve(m_phone.Asset("files.txt"), list);
        // The list has a checksum of its own, which must be taken after the swap, or the client
        // would reject the list before reading it.
        m_phone.Serve(m_phone.Asset("files.md5"), base::Md5Hex(list));
    }

    static std::string Mutated(Mutator& mutator, const std::string& bytes) {
        const std::string& inner = GetParam().inner;
        if (inner.empty()) return mutator.File(bytes);
        engine::FileMap files = engine::ReadZip(bytes);
        // The archive is unpacked, changed and packed again, so the damage lies behind a readable
        // archive and reaches the code that parses the inner file. A name that is not in the
        // archive throws here instead of quietly testing an empty file.
        files[inner] = mutator.File(files.at(inner));
        return engine::WriteZip(files);
    }

    /// Launches as far as it goes, then uses whatever was read.
    void Launch() {
        const auto run = m_phone.Launch();
        // Whatever the launch makes of the file, it ends at the login or tells the player why it does not.
        const auto told = [] {
            return engine::SceneObject::FindOfType<UI_MessageBox_Update>() ||
                   engine::SceneObject::FindOfType<UI_LoginNotice_Panel_Update>();
        };
        EXPECT_TRUE(run->RunUntil([&] { return run->loginShown || told(); }, 60))
            << "the launch waits with nothing said: " << testing::PrintToString(run->Log().Errors());
        // A message may be on show while the launch still goes on, so it gets six more seconds.
        // Not arriving is allowed, hence the ignored result.
        static_cast<void>(run->RunUntil([&] { return run->loginShown; }, 6));
        // Damaged values may throw when they are used; the guard lets the remaining calls run all
        // the same.
        base::Guarded([] { DebugConfig::Instance().GetPayCallbackUrl(); });
        for (int type = 1; type <= 4; ++type) {
            base::Guarded(
                [&] { NoticeConfig::Instance().ShowNoticeUI(NoticeInfoType{type}, nullptr, "", "1.5", false); });
            run->Frames(2);
        }
        // There is no bundle module when the launch ended before making one.
        if (const auto bundles = AssetBundleModule::GetInst()) {
            EXPECT_TRUE(run->RunUntil([&] { return !bundles->IsLoadingAB(); })) << "a load never ends";
        }
    }

    Phone m_phone{{Platform::Android, GetParam().packing}};
};

// Paths with a leading slash are on the server, the others in the package. The last argument turns
// the target's name into the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    , MutatedLaunch,
    testing::Values(Target{"Group", "/group.json"}, Target{"ServerList", "/g1/server_list.json"},
                    Target{"Notice", "/g1/notice.json"}, Target{"Debug", "/g1/debug.json"},
                    Target{"FileList", "/g1/assets/Android/files.txt"},
                    Target{"ServedManifest", "/g1/assets/Android/Android", "AssetBundleManifest.manifest"},
                    Target{"ServedVersion", "/g1/assets/Android/lua_config_client", "client.json.bytes"},
                    Target{"ServedBundle", "/g1/assets/Android/lua"},
                    Target{"ServedBundleIndex", "/g1/assets/Android/lua", "bundle.json"},
                    Target{"PackagedManifest", "Android", "AssetBundleManifest.manifest"},
                    Target{"PackagedVersion", "lua_config_client", "client.json.bytes"},
                    Target{"ZipInfo", "zipinfo.txt", "", Packing::Zipped},
                    Target{"Archive", "a.zip", "", Packing::Zipped}),
    [](const auto& info) { return info.param.name; });

TEST_P(MutatedLaunch, CrashesNothingAndTheNextReleaseMendsTheStore) {
    const std::string& path = GetParam().path;
    const bool served = path.starts_with('/');
    // Joining a path that starts with a slash would discard the package folder in front of it, so
    // served files take another way.
    const std::filesystem::path file = served ? m_phone.ServerFile(path) : m_phone.Package() / path;
    Mutator mutator(GetParam().name);
    // Stopping at the first failure leaves the phone's files as the failing round left them.
    for (int round = 0; round < Mutator::Rounds(8) && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // Each round starts as a new installation, with nothing left from the round before.
        std::filesystem::remove_all(m_phone.Data());
        PublishLaunchFiles();
        // Read after publishing, which has just written the served files anew.
        const std::string good = base::ReadFile(file).value();
        base::WriteFileAtomically(file, Mutated(mutator, good));
        Vouch(file, good);
        Launch();

        // Undone before the new release, and also so that the next round reads an intact package
        // file as its starting point.
        base::WriteFileAtomically(file, good);
        m_phone.Publish(2);
        // Version data that the operator got wrong may lead away from the servers: that takes a new application.
        if (GetParam().inner == "client.json.bytes") ++m_phone.versionCode;
        // The data folder is not emptied in between: this launch has to cope with whatever the
        // damaged one stored.
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->ReachesLogin()) << testing::PrintToString(run->Log().Errors());
        m_phone.ExpectRunning(2);
    }
}

}  // namespace
}  // namespace rivod::test
