/*
 * Runs whole launches of a simulated phone against a test server and checks three things: which
 * box the player meets, what was requested and what the store holds afterwards. A test usually
 * publishes a release, breaks a path or rewrites the server's lists, launches, waits for a box or
 * the login, then mends the server and expects the phone to recover. The phone's data outlive each
 * launch, so every step starts from what the step before left behind. Request counts also add up
 * until they are forgotten, so the order of these calls matters. The kill tests fork a launch and
 * end it inside a replaced rename, while other tests compare peak memory with that of an honest
 * launch.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <limits>

#include "base/md5.h"
#include "base/sanitizers.h"
#include "base/strings.h"
#include "engine/assets/scene_loading.h"
#include "engine/assets/zip.h"
#include "engine/platform/preferences.h"
#include "launch/phone.h"
#include "launch/update/resource_update_module.h"
#include "resources/bundles/asset_bundle_module.h"
#include "resources/download/http_downloader.h"
#include "resources/resource_manager.h"
#include "resources/store/client_json.h"
#include "resources/store/file_list.h"
#include "support/interface.h"

namespace {

/// Counts down to a kill while it is above 0.
std::atomic<int> g_renamesLeft = 0;

}  // namespace

/// Every file reaches the store by a rename, so a kill before each one in turn meets every state that it goes through.
extern "C" int rename(const char* from, const char* to) noexcept {
    // With the counter at 3, two renames go through and the third raises the signal before
    // anything moves, so the target keeps its old content. SIGKILL can't be caught, so no
    // destructor or flush tidies up afterwards. At 0 the counter is off and the rename is an
    // ordinary one.
    if (g_renamesLeft > 0 && --g_renamesLeft == 0) std::raise(SIGKILL);
    // This definition stands in for the C library's rename throughout the program, so calling
    // rename here would recurse. With AT_FDCWD on both sides, relative paths resolve just as they
    // do for rename.
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace rivod::test {
namespace {

using engine::Platform;
using Fault = HttpServer::Fault;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

/// Rewrites each line of the server's files.txt, and gives files.md5 the digest of the new list.
void RewriteFileList(const Phone& phone, const std::function<std::string(const std::string&)>& rewrite) {
    const std::filesystem::path folder = phone.ServerFile(phone.Asset());
    std::string list;
    for (const std::string& line : base::Split(base::ReadFile(folder / "files.txt").value(), '\n')) {
        // Empty pieces are dropped, so a rewrite function can rely on getting a real line with its
        // fields, and each line that is kept ends in exactly one newline.
        if (!line.empty()) list += rewrite(line) + '\n';
    }
    base::WriteFileAtomically(folder / "files.txt", list);
    // The digest is taken from the same string that was just written, so the pair agrees whatever
    // the rewrite did. A test that wants a mismatch has to replace files.md5 afterwards.
    base::WriteFileAtomically(folder / "files.md5", base::Md5Hex(list));
}

/// Puts bytes in place of a file of the server's platform folder, with lists that vouch for them, as a lying server
/// would.
void ServeVouched(const Phone& phone, const std::string& name, const std::string& bytes) {
    base::WriteFileAtomically(phone.ServerFile(phone.Asset(name)), bytes);
    RewriteFileList(phone, [&](const std::string& line) {
        // The bar belongs to the prefix: without it, "lua" would also match the line of
        // "lua_config_client". A five-byte lua becomes "lua|5|" and its digest. A name that has no
        // line leaves the list as it was, because nothing is appended.
        return line.starts_with(name + "|") ? base::Format("{0}|{1}|{2}", name, bytes.size(), base::Md5Hex(bytes))
                                            : line;
    });
}

/// The same for one file inside a bundle.
void ServeVouched(const Phone& phone, const std::string& bundle, const std::string& file, const std::string& bytes) {
    // The bundle is a zip, so it is unpacked to a map, changed there and packed again. Assigning
    // through the map replaces an entry that exists and adds one that doesn't. The other overload
    // then lists the size and digest of the new archive.
    engine::FileMap files = engine::ReadZip(base::ReadFile(phone.ServerFile(phone.Asset(bundle))).value());
    files[file] = bytes;
    ServeVouched(phone, bundle, engine::WriteZip(files));
}

/// Makes each first bundle of the server's manifest depend on its second, with lists that match the damaged manifest.
void AddDependencies(const Phone& phone, const std::vector<std::pair<std::string, std::string>>& added) {
    engine::FileMap manifest = engine::ReadZip(base::ReadFile(phone.ServerFile(phone.Asset("Android"))).value());
    base::Json json = base::Json::Parse(manifest.at("AssetBundleManifest.manifest"));
    for (base::Json& entry : json.Find("bundles")->AsArray()) {
        for (const auto& [bundle, dependency] : added) {
            // Dependencies are appended to those already there, and a bundle named by several
            // pairs gets them all. Nothing checks that the dependency exists, which lets a test
            // add one called "ghost". A pair whose first bundle is not in the manifest has no
            // effect.
            if (entry.At("name").AsString() == bundle) entry.Find("dependencies")->AsArray().push_back(dependency);
        }
    }
    ServeVouched(phone, "Android", "AssetBundleManifest.manifest", json.Dump());
}

/// Makes the server's files.txt claim `size` bytes for each of its files at `paths`.
void ListAt(const Phone& phone, const std::vector<std::string>& paths, std::int64_t size) {
    RewriteFileList(phone, [&](const std::string& line) {
        std::vector<std::string> fields = base::Split(line, '|');
        // Only the size field changes. The file itself and its listed digest stay true, so the lie
        // is in the list alone, and files.md5 still vouches for that list.
        if (std::ranges::find(paths, phone.Asset(fields.at(0))) != paths.end()) fields.at(1) = std::to_string(size);
        return base::Join(fields, "|");
    });
}

/// Launches as far as the login, and checks that the store runs the server's release with the server's list.
void ExpectHonestListAfterLaunch(const Phone& phone) {
    const auto run = phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    phone.ExpectRunning(1);
    // Comparing the whole list byte for byte shows that the store took over the server's copy, not
    // just a release with the same version.
    EXPECT_EQ(base::ReadFile(phone.Store() / "files.txt"), base::ReadFile(phone.ServerFile(phone.Asset("files.txt"))));
}

// Runs its tests once for each kind of phone. The one Phone lives as long as the test, so a second
// launch finds the store that the first one left, and a test that needs a fresh start raises
// versionCode.
class EachPhone : public testing::TestWithParam<PhoneKind> {
protected:
    /// Launches, and checks the release that it ends with.
    void ExpectLaunch(int release) {
        // Forgetting first means that the assets a test looks at after this call were fetched by
        // this launch alone.
        m_phone.Server().ForgetRequests();
        const auto run = m_phone.Launch();
        // A failed ASSERT leaves only this function, and the calling test carries on with the
        // failure recorded. That is why the loop over the kills asks HasFailure.
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(release);
    }

    /// False when the launch got to its end before that many files were written.
    bool LaunchIsKilled(int renames) {
        // A killed launch can't remove its folders, so it makes them in one that this process removes.
        const TempFolder leftovers;
        // The child works on the same data folder as the parent, so the half-written store stays
        // on disk for the parent to launch from. The counter and TMPDIR change only in the child's
        // own memory, which leaves the parent's renames unharmed.
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", leftovers.Path().c_str(), 1);
            g_renamesLeft = renames;
            // _exit skips destructors and exit handlers. The child holds copies of the parent's
            // objects, among them the temporary folder, and must not clean up on the parent's
            // behalf.
            _exit(m_phone.Launch()->ReachesLogin() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child that misses the login exits with 1. On Linux that gives a status of 256, whose
        // signal part is 0, so the check fails. A crash by another signal fails it as well, so
        // only a login or the planned kill is accepted.
        EXPECT_TRUE(status == 0 || WTERMSIG(status) == SIGKILL) << status;
        return WIFSIGNALED(status);
    }

    /// From the present store, kills a launch at each of its writes; the launch after it must end well.
    void ExpectRecoveryFromEveryKill(int release) {
        namespace fs = std::filesystem;
        base::SetLogToConsole(false);
        const TempFolder before;
        // Before a first launch the data folder may not exist yet, and the copy needs a source. An
        // empty folder then stands for the state to return to.
        fs::create_directories(m_phone.Data());
        fs::copy(m_phone.Data(), before.Path(), fs::copy_options::recursive);
        int kills = 0;
        // The first child dies before its first rename, the second before its second, and so on. A
        // launch with 30 renames is killed 30 times, and the 31st child reaches its end and stops
        // the loop. The first failure stops it too, with the number of the write in the trace.
        while (!HasFailure() && LaunchIsKilled(++kills)) {
            SCOPED_TRACE(base::Format("killed before write {0}", kills));
            ExpectLaunch(release);
            // The recovery launch has just completed the store. Without going back to the saved
            // state, the next child would start from a finished patch and have few writes left to
            // be killed at.
            fs::remove_all(m_phone.Data());
            fs::copy(before.Path(), m_phone.Data(), fs::copy_options::recursive);
        }
        base::SetLogToConsole(true);
        // Shows that the kills took place. If the replaced rename were not the one in use, the
        // first child would finish undisturbed and kills would end at 1.
        EXPECT_GT(kills, 10);
    }

    bool IsMini() const { return GetParam().packing == Packing::Mini; }

    Phone m_phone{GetParam()};
};

// Two platforms times three packings make six runs of each TEST_P below. The printed kind becomes
// the end of the test's name, so it has to differ between kinds and hold only characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    , EachPhone,
    testing::Values(PhoneKind{Platform::Android, Packing::Plain}, PhoneKind{Platform::iOS, Packing::Plain},
                    PhoneKind{Platform::Android, Packing::Zipped}, PhoneKind{Platform::iOS, Packing::Zipped},
                    PhoneKind{Platform::Android, Packing::Mini}, PhoneKind{Platform::iOS, Packing::Mini}),
    [](const auto& info) { return PrintToString(info.param); });

TEST_P(EachPhone, FetchesOnlyWhatChangedAndOnlyOnce) {
    ExpectLaunch(0);
    if (IsMini()) {
        // A mini client patches even while the server still has release 0: it has to fetch same3
        // but not shaders. The other packings have nothing to fetch at that version.
        EXPECT_THAT(m_phone.FetchedAssets(), testing::AllOf(Contains("same3"), Not(Contains("shaders"))));
    } else {
        EXPECT_THAT(m_phone.FetchedAssets(), IsEmpty());
    }

    m_phone.Publish(1);
    ExpectLaunch(1);
    // The matcher is exact about repeats: lua_config_client is asked for twice in a patch and each
    // other file once. An unchanged bundle in the patch would fail the test.
    EXPECT_THAT(m_phone.FetchedAssets(), UnorderedElementsAre("lua_config_client", "files.txt", "files.md5", "manifest",
                                                              "lua_config_client", "lua", "maps/town", "odd", "added"));
    EXPECT_THAT(m_phone.Server().Requests(m_phone.Asset("odd")), testing::ElementsAre(m_phone.Asset("odd")));
    EXPECT_EQ(base::ReadFile(m_phone.Store() / "files_verify.txt"),
              base::ReadFile(m_phone.ServerFile(m_phone.Asset("files.txt"))));

    ExpectLaunch(1);
    // With the version unchanged not even the lists are fetched, so a launch that has nothing to
    // patch stays cheap.
    EXPECT_THAT(m_phone.FetchedAssets(), IsEmpty());

    m_phone.Publish(2);
    ExpectLaunch(2);
    // The bundle "added" came with release 1 and is still good in release 2, so the store's copy
    // must be kept. After versionCode goes up below, the same bundle has to be fetched again.
    EXPECT_THAT(m_phone.FetchedAssets(), Not(Contains("added")));

    // A new application starts from its own package again.
    ++m_phone.versionCode;
    ExpectLaunch(2);
    EXPECT_THAT(m_phone.FetchedAssets(), Contains("added"));
}

TEST_P(EachPhone, IsSentToTheStoreWhenItIsTooOld) {
    m_phone.Publish(2, "1.0.1");
    m_phone.Serve("/g1/notice.json", R"([{"type": 4, "show": 1}])");
    // A mini client below the server's lowest version still patches itself to release 2, so the
    // box and the way to the store concern the other packings only.
    if (IsMini()) return ExpectLaunch(2);

    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->Shows("Current client version [1.0.0],server version [1.0.1-1.0.2]"));
    run->Frames();
    Tap("Goto");
    EXPECT_TRUE(run->Log().Contains("Opening https://store/"));
    // After the tap the launch must stay where it is. Going on to the login would run a client
    // that the server has just turned away.
    EXPECT_FALSE(run->ReachesLogin());
    EXPECT_THAT(m_phone.FetchedAssets(), IsEmpty());
}

TEST_P(EachPhone, SurvivesAKillAnywhereInItsFirstLaunch) {
    // A mini client patches even when it is of the server's version.
    const int release = IsMini() ? 0 : 1;
    m_phone.Publish(release);
    ExpectRecoveryFromEveryKill(release);
}

TEST_P(EachPhone, SurvivesAKillAnywhereInASecondPatch) {
    m_phone.Publish(1);
    ExpectLaunch(1);
    m_phone.Publish(2);
    // The saved state is a working release 1, so each kill interrupts a patch that replaces files
    // in use, unlike the first launch, which starts from no store at all.
    ExpectRecoveryFromEveryKill(2);
}

TEST_P(EachPhone, ResumesAnInterruptedPatchAlsoWhenTheServerHasMovedOn) {
    ExpectLaunch(0);
    m_phone.Publish(1);
    m_phone.Server().Break(m_phone.Asset("maps/town"), Fault::Stall);
    {
        const auto run = m_phone.Launch();
        // With maps/town held back, four files can finish before the run goes out of scope, which
        // is the interruption. The bundle "added" must survive it, since the launch for release 2
        // may not fetch it again.
        ASSERT_TRUE(run->RunUntil([&] { return run->Log().Count("Loaded finished!") == 4; }));
    }
    m_phone.Server().Mend();
    m_phone.Publish(2);
    ExpectLaunch(2);
    EXPECT_THAT(m_phone.FetchedAssets(), Not(Contains("added")));
}

TEST_P(EachPhone, FinishesAnInterruptedPatchThatItsPackageAloneWouldBeTooOldFor) {
    m_phone.Publish(1);
    ExpectLaunch(1);
    m_phone.Publish(2, "1.0.1");
    // Only the first request for lua stalls, so the next launch gets it without Mend. The package
    // is version 1.0.0 and the server's lowest is 1.0.1. The unfinished patch has to be judged by
    // the release in the store, because by the package alone the player would be sent to the
    // store.
    m_phone.Server().Break(m_phone.Asset("lua"), Fault::Stall, 1);
    {
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->RunUntil([&] { return run->Log().Contains("Loaded finished!"); }));
    }
    ExpectLaunch(2);
}

TEST_P(EachPhone, BeginsAgainWhenThePlayerClearsTheCacheDuringAPatch) {
    m_phone.Publish(1);
    ExpectLaunch(1);
    m_phone.Publish(2);
    m_phone.Server().Break(m_phone.Asset("lua"), Fault::Stall, 1);
    m_phone.Server().ForgetRequests();
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->RunUntil([&] { return run->Log().Contains("Loaded finished!"); }));
    Tap("ResetCache");
    ASSERT_TRUE(run->Confirms("Clear local cache or not?"));
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(2);
    // Release 2 alone would not need "added" again, as the store had it from release 1. Seeing it
    // fetched proves that the cache was really emptied and the patch started from the package.
    EXPECT_THAT(m_phone.FetchedAssets(), Contains("added"));
}

TEST_P(EachPhone, AfterItsScriptsFailToStartTheStoreIsComparedWithTheServerUntilTheyStart) {
    const std::pair<std::string, std::string> mains[] = {{"an error", "error('broken')"},
                                                         {"compiled", "\x1bLJ\x02 compiled"}};
    for (const auto& [name, main] : mains) {
        SCOPED_TRACE(name);
        ++m_phone.versionCode;
        m_phone.Publish(1);
        ServeVouched(m_phone, "lua", "Main.lua.bytes", main);
        // The first launch installs the broken script and the second finds it already in the
        // store. Both must still reach the login, since that is where a mended release can get in.
        for (int launch = 0; launch < 2; ++launch) {
            const auto run = m_phone.Launch();
            ASSERT_TRUE(run->ReachesLogin());
            EXPECT_FALSE(run->StartsScripts());
        }
        // The operator mends the release without a new version, which the client already has.
        m_phone.Publish(1);
        ExpectLaunch(1);
        // The version has not changed, so an ordinary launch would fetch nothing. The failed start
        // has to be remembered across launches for the lists to be compared and the mended lua to
        // be found.
        EXPECT_THAT(m_phone.FetchedAssets(), testing::AllOf(Contains("files.txt"), Contains("lua")));
        {
            const auto run = m_phone.Launch();
            ASSERT_TRUE(run->ReachesLogin());
            // Only a start that succeeds ends the comparison. ExpectLaunch stops at the login
            // without starting scripts, so the launch above does not count as one.
            ASSERT_TRUE(run->StartsScripts());
        }
        ExpectLaunch(1);
        EXPECT_THAT(m_phone.FetchedAssets(), IsEmpty()) << "a start that succeeded is forgotten";
    }
}

// Starts with release 1 on the server and a phone that has only its package, so the first launch
// of each test has a patch to do.
class Update : public testing::Test {
protected:
    Update() { m_phone.Publish(1); }

    Phone m_phone;
};

TEST_F(Update, ABundleIsTriedSixTimesForEachOKAndDamagedBytesAreNeverStored) {
    for (const std::string name : {"lua", "Android"}) {
        for (const Fault fault : {Fault::NotFound, Fault::InternalError, Fault::CutShort, Fault::WrongBytes}) {
            ++m_phone.versionCode;
            m_phone.Server().ForgetRequests();
            // Ten requests are broken. Six are used up before the box appears. After the tap on OK
            // the next four fail and the fifth succeeds, which shows that OK grants a fresh set of
            // tries.
            m_phone.Server().Break(m_phone.Asset(name), fault, 6 + 4);
            const auto run = m_phone.Launch();
            ASSERT_TRUE(run->Shows("Can't update, try again please?"));
            // Keeps running for a while after the box, so that a seventh request, if one came,
            // would be counted below.
            run->RunFor(1);
            EXPECT_THAT(m_phone.Server().Requests(), Contains(m_phone.Asset(name)).Times(6));
            EXPECT_TRUE(run->Log().Contains(base::Format("[AssetBundleLoad]{0} from http://", name)) &&
                        run->Log().Contains(m_phone.Asset(name) + ": "));
            // A new manifest is first stored as AndroidNew, so for "Android" neither name may
            // exist after damaged bytes.
            EXPECT_FALSE(exists(m_phone.Store() / name) ||
                         (name == "Android" && exists(m_phone.Store() / "AndroidNew")));
            Tap("Button_OK");
            ASSERT_TRUE(run->ReachesLogin());
            m_phone.ExpectRunning(1);
        }
    }
}

TEST_F(Update, AManifestWithADependencyCycleIsDamagedAndNeverPromoted) {
    ASSERT_TRUE(m_phone.Launch()->ReachesLogin());
    // The shortest cycle is a bundle that depends on itself; the other goes through three bundles,
    // from lua to odd to maps/town and back to lua.
    const std::vector<std::pair<std::string, std::string>> cycles[] = {
        {{"lua", "lua"}}, {{"lua", "odd"}, {"odd", "maps/town"}, {"maps/town", "lua"}}};
    int release = 1;
    for (const auto& cycle : cycles) {
        SCOPED_TRACE(cycle.front().second);
        m_phone.Publish(++release);
        AddDependencies(m_phone, cycle);
        {
            const auto run = m_phone.Launch();
            ASSERT_TRUE(run->Shows("Can't update, try again please?"));
            EXPECT_TRUE(run->Log().Contains("the manifest is damaged"));
            EXPECT_FALSE(exists(m_phone.Store() / "AndroidNew"));
            ASSERT_TRUE(run->Confirms("Can't update, try again please?"));
            // The server still has the damaged manifest, so confirming must bring the same box
            // again and not let the launch slip through to the login.
            ASSERT_TRUE(run->Shows("Can't update, try again please?"));
            EXPECT_FALSE(run->loginShown);
        }
        // The store still holds the release before, so the next launch patches from it.
        m_phone.Publish(release);
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(release);
    }
}

TEST_F(Update, AFileThatFailsBringsItsBoxAndIsFetchedAgain) {
    const std::tuple<std::string, Fault, int, std::string> cases[] = {
        {"/g1/notice.json", Fault::InternalError, 5, "Failed to load the server list"},
        {m_phone.Asset("files.txt"), Fault::CutShort, 5, "Failed to load /Android/files.txt"},
        {m_phone.Asset("lua_config_client"), Fault::WrongBytes, 1, "Failed to load /Android/lua_config_client"},
        {m_phone.Asset("files.md5"), Fault::WrongBytes, 6, "Failed to load /Android/files.txt"}};
    for (const auto& [path, fault, tries, text] : cases) {
        SCOPED_TRACE(path);
        ++m_phone.versionCode;
        m_phone.Server().ForgetRequests();
        m_phone.Server().Break(path, fault);
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->Shows(text));
        // The number of tries depends on how a file fails. One that can't be had whole is tried
        // five times, and a version file with wrong bytes once. A digest that arrives but doesn't
        // match is asked for six times, and then the box names files.txt, not files.md5.
        EXPECT_THAT(m_phone.Server().Requests(path), testing::SizeIs(tries));
        m_phone.Server().Mend();
        ASSERT_TRUE(run->Confirms(text));
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(1);
    }
}

TEST_F(Update, AResidentBundleThatCantLoadBringsABoxWhoseOkLaunchesAgainSoThatAMendedServerMendsTheStore) {
    // Both lies pass the checks of the download, because the lists vouch for them. They come to
    // light only when the resident bundle is loaded, after the patch itself has succeeded.
    const std::pair<std::string, std::function<void()>> lies[] = {
        {"a zip bomb", [&] { ServeVouched(m_phone, "lua", "filler.txt", std::string(128 << 20, '\0')); }},
        {"a missing dependency", [&] {
             AddDependencies(m_phone, {{"lua", "ghost"}});
         }}};
    for (const auto& [name, lie] : lies) {
        SCOPED_TRACE(name);
        ++m_phone.versionCode;
        lie();
        const auto run = m_phone.Launch();
        ASSERT_TRUE(run->Shows("Loading file failed"));
        // From here on only the launch that OK starts is counted. It must fetch files.txt although
        // the version is the same, or a store filled by a lying server could not be mended.
        m_phone.Server().ForgetRequests();
        ASSERT_TRUE(run->Confirms("Loading file failed"));
        ASSERT_TRUE(run->Shows("Connecting..."));
        ASSERT_TRUE(run->Shows("Loading file failed"));
        EXPECT_THAT(m_phone.FetchedAssets(), Contains("files.txt"));

        m_phone.Publish(1);
        ASSERT_TRUE(run->Confirms("Loading file failed"));
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(1);
        EXPECT_TRUE(run->StartsScripts());
    }
}

TEST_F(Update, AStaleFileListDigestIsLoggedWithBothDigestsAndItsBoxNamesTheFileList) {
    const std::string list = base::ReadFile(m_phone.ServerFile(m_phone.Asset("files.txt"))).value();
    const std::string digest = base::ReadFile(m_phone.ServerFile(m_phone.Asset("files.md5"))).value();
    // Publishing release 0 for a moment yields a genuine digest of another list. Release 1 is then
    // published again and must give the same bytes as before, because the list and digest read
    // above are used below.
    m_phone.Publish(0);
    const std::string stale = base::ReadFile(m_phone.ServerFile(m_phone.Asset("files.md5"))).value();
    m_phone.Publish(1);
    // The line ending tests the trimming: the logged digest is expected without it.
    m_phone.Serve(m_phone.Asset("files.md5"), stale + "\r\n");
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->Shows("Failed to load /Android/files.txt. Please try again!"));
    EXPECT_THAT(m_phone.Server().Requests(m_phone.Asset("files.md5")), testing::SizeIs(6));
    EXPECT_TRUE(run->Log().Contains(
        base::Format("files.txt of http://127.0.0.1:1/g1/assets has the MD5 {0}, but files.md5 gives \"{1}\"",
                     base::Md5Hex(list), stale)))
        << testing::PrintToString(run->Log().Errors());

    m_phone.Serve(m_phone.Asset("files.md5"), digest);
    ASSERT_TRUE(run->Confirms("Failed to load /Android/files.txt"));
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(1);
}

TEST_F(Update, ThePatchComesFromTheServerThatAnsweredOrFromThePatchUrl) {
    {
        const auto run = m_phone.Launch();
        engine::CurrentSettings().redirects = {{"127.0.0.1:2", m_phone.Server().Address()}};
        ASSERT_TRUE(run->ReachesLogin());
        m_phone.ExpectRunning(1);
    }
    m_phone.Publish(2);
    // With the assets moved away from their usual place, a client that ignored patch_url would
    // find nothing there.
    std::filesystem::rename(m_phone.ServerFile("/g1/assets"), m_phone.ServerFile("/mirror"));
    m_phone.Serve("/g1/server_list.json", R"({"id": 1, "name": "", "servers": [], "version_min": "1.0.0",
        "version_max": "1.0.2", "patch_url": ")" +
                                              m_phone.Server().Url() + "mirror\"}");
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(2);
}

TEST_F(Update, AStoreBundleThatHasGoneIsFetchedAgain) {
    ASSERT_TRUE(m_phone.Launch()->ReachesLogin());
    std::filesystem::remove(m_phone.Store() / "lua");
    m_phone.Server().ForgetRequests();
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(1);
    // The version matches, so the lists are not needed. The launch notices the missing bundle by
    // itself and fetches that one file.
    EXPECT_THAT(m_phone.FetchedAssets(), testing::ElementsAre("lua"));
}

TEST_F(Update, BundlesLoadAfterTheReleaseAndASecondVisitSkipsTheLogo) {
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    ResourceUpdateModule::ReleaseModule();
    run->Frames(2);
    EXPECT_FALSE(engine::SceneObject::Find("ResourceUpdate") || engine::SceneObject::Find("UI_ResUpdate_Panel"));
    bool loaded = false;
    AssetBundleModule::GetInst()->LoadAssetBundleAsync("added", "added", LoadedABType::NONE,
                                                       [&](const auto& asset) { loaded = asset != nullptr; });
    EXPECT_TRUE(run->RunUntil([&] { return loaded; }));

    m_phone.Publish(2);
    // The flag is still set from the first visit and has to be cleared before the second one can
    // be observed.
    run->loginShown = false;
    AssetBundleModule::GetInst()->AssetBundleModuleReset();
    HostFramework::ResourceManager::GetInst()->ForgetResourceLoad();
    engine::LoadScene("Scenes_Launcher");
    // The short limit is the check that the logo is skipped: the text has to appear almost at
    // once.
    EXPECT_TRUE(run->Shows("Connecting...", 0.1));
    ASSERT_TRUE(run->ReachesLogin());
    m_phone.ExpectRunning(2);
    EXPECT_THAT(run->Log().Errors(), IsEmpty());
}

TEST_F(Update, EachCopyOfTheVersionCanBeReadUntilTheLoginScreenClearsTheCache) {
    const auto run = m_phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    ResourceUpdateModule::ReleaseModule();
    EXPECT_EQ(store::LoadABClientCofig().value().Version, "1.0.1");
    EXPECT_EQ(store::ReadABFile(m_phone.Store() / "lua_config_client"),
              base::ReadFile(m_phone.Store() / "client.json"));
    // An empty string means that the file exists but holds no version, as with lua. A file that is
    // missing gives nullopt, as the end of this test shows.
    EXPECT_EQ(store::ReadABFile(m_phone.Store() / "lua"), "");
    ResourceUpdateModule::ReadSPathVersinFile();
    // The store is at 1.0.1, so 1.0.0 can only have come from the package.
    EXPECT_EQ(Client::Version(), "1.0.0");

    ResourceUpdateModule::DeleteLocalCacheDialog(true);
    ASSERT_TRUE(run->Confirms("Clear local cache or not?"));
    EXPECT_FALSE(run->loginShown);
    EXPECT_EQ(store::ReadABFile(m_phone.Store() / "lua_config_client"), std::nullopt);
}

TEST(Patch, RunsTenDownloadsAtATime) {
    Phone phone({Platform::iOS, Packing::Mini});
    for (int i = 0; i < 12; ++i) phone.Server().Break(phone.Asset(base::Format("same{0}", i)), Fault::Stall);
    const auto run = phone.Launch();
    // Asking for "same" matches every path that begins with it. All twelve bundles stall, so the
    // count stops at the limit of downloads under way.
    ASSERT_TRUE(run->RunUntil([&] { return phone.Server().Requests(phone.Asset("same")).size() == 10; }));
    ASSERT_TRUE(run->Shows("Updating configuration file (0.0"));
    int pending = 0;
    for (int i = 0; i < 12; ++i)
        pending += !AssetBundleModule::GetInst()->Downloads().IsInDownLoadList(base::Format("same{0}", i));
    // The sum counts names that are not in the list. The two bundles that still wait are in it, so
    // 12 less 2 leaves the ten already handed out.
    EXPECT_EQ(pending, 10);
    phone.Server().Mend();
    ASSERT_TRUE(run->ReachesLogin());
    EXPECT_FALSE(ResourceUpdateModule::IsMiniClient());
}

/// While it lives, no file can grow past a size.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails
        // with EFBIG, an error that the code under test can handle like a full disk. The signal
        // stays ignored after the object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit is lowered. The hard limit keeps its value, because a process
        // without privileges could not raise it again in the destructor. The limit applies to each
        // file, not to their sum.
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before;
};

TEST(FullDiskTest, BringsABoxAndTheUpdateGoesOnOnceThereIsRoom) {
    // The room decides which file is the first that doesn't fit: at 10 bytes a launch file, at 500
    // the file list, at 100'000 a bundle. The zipped phones already fail while they unpack their
    // package.
    const std::tuple<PhoneKind, rlim_t, std::string> cases[] = {
        {{Platform::Android, Packing::Plain}, 100'000, "Can't update"},
        {{Platform::Android, Packing::Plain}, 500, "Failed to load /Android/files.txt"},
        {{Platform::Android, Packing::Plain}, 10, "Failed to load the server list"},
        {{Platform::Android, Packing::Zipped}, 20'000, "Loading file failed"},
        {{Platform::iOS, Packing::Zipped}, 20'000, "Loading file failed"}};
    for (const auto& [kind, room, text] : cases) {
        SCOPED_TRACE(text);
        Phone phone(kind);
        phone.Publish(3);
        const auto run = phone.Launch();
        {
            // The limit ends with this block, so the confirmation below is the first step that has
            // room again.
            const FullDisk disk(room);
            ASSERT_TRUE(run->Shows(text));
        }
        ASSERT_TRUE(run->Confirms(text));
        ASSERT_TRUE(run->ReachesLogin());
        phone.ExpectRunning(3);
    }
}

TEST(HostileServer, EndlessBodiesAndLyingSizesHoldNoMoreMemoryThanAnHonestPatchAndTheNextLaunchPatches) {
    Phone phone({Platform::Android, Packing::Mini});
    phone.Publish(1);
    std::vector<std::string> bundles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(phone.ServerFile(phone.Asset()))) {
        const std::string name = entry.path().lexically_relative(phone.ServerFile(phone.Asset())).generic_string();
        // The lists and the manifest are left out because they have cases of their own below, with
        // other boxes and another memory bound.
        const bool list =
            name == "files.txt" || name == "files.md5" || name == "lua_config_client" || name == "Android";
        if (entry.is_regular_file() && !list) bundles.push_back(phone.Asset(name));
    }
    ASSERT_GT(bundles.size(), 10u);
    base::SetLogToConsole(false);
    const long honest = PeakOfLaunch(phone, [](test::Run& run) { return run.ReachesLogin(); });
    ASSERT_GT(honest, 0);
    RecordProperty("honest_peak_kB", std::to_string(honest));

    // Every bundle listed at 60 GiB claims more than the disk has; at 16 MiB each they fit, and ten bodies at a time
    // would pass by far what an honest patch holds in memory.
    constexpr std::int64_t kHuge = std::int64_t{60} << 30;
    constexpr std::int64_t kLarge = std::int64_t{16} << 20;
    // At least eleven bundles at 60 GiB claim 660 GiB or more. On a machine with more free space
    // than the claim, the case would not test what it is meant to, so the test stops here.
    ASSERT_GT(kHuge * std::ssize(bundles), std::filesystem::space(phone.Data().parent_path()).available);
    struct Case {
        std::string name;
        std::vector<std::string> paths;
        Fault fault;
        std::string box;
        /// What files.txt claims for each of the paths; 0 where it tells the truth.
        std::int64_t listed = 0;
        /// Whether the paths are launch files or lists, which are held in memory up to the downloader's cap.
        bool held = false;
    };
    // Over the honest launch, a hostile one may add the box that it ends with and the receive buffers of ten
    // downloads: every bundle streams to disk. A launch file or list may come to the downloader's cap, which the
    // growth of its body takes twice.
    [[maybe_unused]] constexpr long kBoxAndBuffersKb = 16 << 10;
    // The cap is in bytes and the peaks are in kB, hence the shift by 10. Under AddressSanitizer
    // the comparison that uses both constants is compiled out, hence maybe_unused.
    [[maybe_unused]] constexpr long kHeldKb = 2 * (BrenkGame::Network::HttpDownloader::kLargestFile >> 10);
    const std::string cannotUpdate = "Can't update, try again please?";
    const Case cases[] = {
        {"endless_bundles", bundles, Fault::Endless, cannotUpdate},
        {"bloated_bundles", bundles, Fault::Bloated, cannotUpdate},
        {"lying_file_list", bundles, Fault::Endless, cannotUpdate, kHuge},
        {"lying_file_list_that_fits", bundles, Fault::Endless, cannotUpdate, kLarge},
        {"endless_manifest", {phone.Asset("Android")}, Fault::Endless, cannotUpdate},
        {"endless_file_list", {phone.Asset("files.txt")}, Fault::Endless, "Failed to load /Android/files.txt", 0, true},
        {"bloated_version",
         {phone.Asset("lua_config_client")},
         Fault::Bloated,
         "Failed to load /Android/lua_config_client"},
        {"endless_notice", {"/g1/notice.json"}, Fault::Endless, "Failed to load the server list", 0, true},
        {"endless_group", {"/group.json"}, Fault::Endless, "Failed to load the server list", 0, true}};
    for (const auto& [name, paths, fault, box, listed, held] : cases) {
        SCOPED_TRACE(name);
        phone.Server().ForgetRequests();
        if (listed > 0) ListAt(phone, paths, listed);
        for (const std::string& path : paths) phone.Server().Break(path, fault);
        const long hostile = PeakOfLaunch(phone, [&box](test::Run& run) { return run.Shows(box); });
        phone.Server().Mend();
        // Publishing again undoes the sizes that ListAt wrote, and Mend undoes the faults. Each
        // case therefore starts from an honest server.
        phone.Publish(1);
        EXPECT_GT(hostile, 0);
        RecordProperty(name + "_peak_kB", std::to_string(hostile));
        std::size_t tries = 0;
        for (const std::string& request : phone.Server().Requests()) {
            // A request may carry a query, which is cut off so that the path can be compared
            // exactly with those of the case.
            const std::string path = request.substr(0, request.find('?'));
            tries += std::ranges::count(paths, path);
        }
        if (listed == kHuge) {
            // A patch that can't fit fails before it starts.
            EXPECT_EQ(tries, 0u);
        } else {
            EXPECT_GE(tries, 5u);
        }
        // AddressSanitizer keeps freed memory in quarantine and adds its shadow, so there the peaks say nothing.
#ifndef RIVOD_ADDRESS_SANITIZER
        EXPECT_LT(hostile, honest + kBoxAndBuffersKb + (held ? kHeldKb : 0)) << "honest " << honest << " kB";
#endif
    }
    base::SetLogToConsole(true);

    const auto run = phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    phone.ExpectRunning(1);
    EXPECT_EQ(base::ReadFile(phone.Store() / "files_verify.txt"),
              base::ReadFile(phone.ServerFile(phone.Asset("files.txt"))));
}

TEST(LyingServer, AListThatGivesASizeNoFileHasIsRefusedAsCorruptAndTheHonestServerMendsTheStore) {
    base::SetLogToConsole(false);
    // The sizes are the largest number the type holds, a negative one, and the first value past
    // the limit that FileList sets.
    for (const std::int64_t size :
         {std::numeric_limits<std::int64_t>::max(), std::int64_t{-5'000'000'000}, FileList::kLargestSize + 1}) {
        SCOPED_TRACE(size);
        Phone phone;
        phone.Publish(1);
        ListAt(phone, {phone.Asset("lua")}, size);
        {
            const auto run = phone.Launch();
            ASSERT_TRUE(run->Shows("Failed to load /Android/files.txt"));
            EXPECT_TRUE(run->Log().Contains("gives a size that no file has: \"lua|" + std::to_string(size)));
        }
        // The same version from the honest server.
        phone.Publish(1);
        ExpectHonestListAfterLaunch(phone);

        // A store that holds such a list, with a digest that vouches for it, is not believed either.
        std::string lying;
        for (const std::string& line : base::Split(base::ReadFile(phone.Store() / "files.txt").value(), '\n')) {
            std::vector<std::string> fields = base::Split(line, '|');
            if (fields.at(0) == "lua") fields.at(1) = std::to_string(size);
            if (!line.empty()) lying += base::Join(fields, "|") + '\n';
        }
        // List and digest agree, so a check of the digest alone would accept this store. The size
        // is the only thing that gives it away.
        base::WriteFileAtomically(phone.Store() / "files.txt", lying);
        base::WriteFileAtomically(phone.Store() / "files.md5", base::Md5Hex(lying));
        ExpectHonestListAfterLaunch(phone);
    }
    base::SetLogToConsole(true);
}

TEST(LyingServer, HoldsNoMoreMemoryThanAnHonestLaunchAlsoWhenItsBoxIsConfirmedAgainAndAgain) {
    Phone phone;
    phone.Publish(1);
    base::SetLogToConsole(false);
    // The baseline includes starting the scripts, because the failing_scripts case below goes that
    // far too.
    const long honest = PeakOfLaunch(phone, [](test::Run& run) { return run.ReachesLogin() && run.StartsScripts(); });
    ASSERT_GT(honest, 0);
    RecordProperty("honest_peak_kB", std::to_string(honest));

    const auto bomb = [&] { ServeVouched(phone, "lua", "filler.txt", std::string(128 << 20, '\0')); };
    const auto failedLoad = [](test::Run& run) { return run.Shows("Loading file failed"); };
    const auto failedLoadAgainAndAgain = [](test::Run& run) {
        for (int round = 0; round < 5; ++round) {
            // Waiting for "Connecting..." proves that a new launch has begun, so the box that
            // follows is a new one. Five rounds and the final wait make six failed loads in one
            // process, and memory kept from each would add up.
            if (!run.Confirms("Loading file failed") || !run.Shows("Connecting...")) return false;
        }
        return run.Shows("Loading file failed");
    };
    const std::tuple<std::string, std::function<void()>, std::function<bool(test::Run&)>> lies[] = {
        {"zip_bomb", bomb, failedLoad},
        {"zip_bomb_confirmed_five_times", bomb, failedLoadAgainAndAgain},
        {"missing_dependency",
         [&] {
             AddDependencies(phone, {{"lua", "ghost"}});
         },
         failedLoad},
        {"failing_scripts", [&] { ServeVouched(phone, "lua", "Main.lua.bytes", "error('broken')"); },
         [](test::Run& run) { return run.ReachesLogin() && !run.StartsScripts(); }},
        {"stale_file_list_digest", [&] { phone.Serve(phone.Asset("files.md5"), base::Md5Hex("an older files.txt")); },
         [](test::Run& run) { return run.Shows("Failed to load /Android/files.txt"); }}};
    for (const auto& [name, lie, reached] : lies) {
        SCOPED_TRACE(name);
        phone.Publish(1);
        lie();
        const long lying = PeakOfLaunch(phone, reached);
        EXPECT_GT(lying, 0);
        RecordProperty(name + "_peak_kB", std::to_string(lying));
#ifndef RIVOD_ADDRESS_SANITIZER
        // The allowance is 64 MiB, half of the bomb's 128 MiB, so unpacking it whole in memory
        // would break the bound even once.
        EXPECT_LT(lying, honest + (64 << 10)) << "honest " << honest << " kB";
#endif
    }
    base::SetLogToConsole(true);
}

TEST(Unpacking, ShowsItsProgressAndKeepsEveryEntryInsideTheStore) {
    Phone phone({Platform::Android, Packing::Zipped});
    // Three names lead outside the store: one climbs directly, one climbs past its own folder with
    // backslashes, and one is absolute. The fourth shows that a backslash also separates folders
    // in a harmless name, since it ends up as deep/file.
    const engine::FileMap more{
        {"../../escaped", "x"}, {"a\\..\\..\\escaped", "x"}, {"/escaped", "x"}, {"deep\\file", "kept"}};
    base::WriteFileAtomically(phone.Package() / "b.zip", engine::WriteZip(more));
    base::WriteFileAtomically(phone.Package() / "zipinfo.txt", "200\r\n0\r\na.zip\r\nb.zip\r\n");
    const auto run = phone.Launch();
    EXPECT_TRUE(run->Shows("10.00%"));
    ASSERT_TRUE(run->ReachesLogin());
    phone.ExpectRunning(0);
    EXPECT_EQ(run->Log().Count("is refused"), 3);
    EXPECT_EQ(base::ReadFile(phone.Store() / "deep/file"), "kept");
    EXPECT_FALSE(exists(phone.Store() / "../escaped") || exists(phone.Store() / "../../escaped"));
}

TEST(Unpacking, AMissingArchiveIsReportedAndThePatchMakesUpForIt) {
    Phone phone({Platform::iOS, Packing::Zipped});
    std::filesystem::remove(phone.Package() / "a.zip");
    const auto run = phone.Launch();
    ASSERT_TRUE(run->Confirms("Loading file failed"));
    // A wait of 0 looks at the present state: the box must be gone after its OK and must not
    // return for the same archive.
    EXPECT_FALSE(run->Shows("Loading file failed", 0));
    ASSERT_TRUE(run->ReachesLogin());
    // The server has the package's own release, so the files missing from the archive have to be
    // made up for without any newer version.
    phone.ExpectRunning(0);
}

}  // namespace
}  // namespace rivod::test
