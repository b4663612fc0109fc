/*
 * Builds numbered releases of a small content tree, installs release 0 in a temporary folder and
 * offers releases from a file server beside it, so that a test can run the client from its
 * launcher to the login. The constructor and Publish write packed releases to disk; Launch points
 * the engine's settings at those folders, wires the ports and loads the launcher scene. The login
 * wired there reports back to the Run through loginShown. The data folder belongs to the phone and
 * not to a run, so a later launch finds what an earlier one stored.
 */
#include "launch/phone.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "base/sanitizers.h"
#include "engine/assets/manifest.h"
#include "engine/assets/scene_loading.h"
#include "engine/canvas/graphics/text.h"
#include "engine/render/texture.h"
#include "framework/facade/facade.h"
#include "framework/game/game_manager.h"
#include "framework/lua/lua_manager.h"
#include "framework/text/string_const.h"
#include "launch/ports.h"
#include "launch/wiring.h"
#include "resources/client.h"
#include "support/interface.h"
#include "support/resources.h"

namespace rivod::test {
namespace {

/// The sample's own launch screens, with blank pictures.
engine::FileMap BuiltinSources() {
    engine::FileMap sources;
    for (const std::string file :
         {"project.json", "Scenes_Launcher.scene", "UIPrefab/BoxButton.template", "UIPrefab/LaunchText.template",
          "UIPrefab/UI_Logo_Panel.template", "UIPrefab/UI_MessageBox_Local.template",
          "UIPrefab/UI_ResUpdate_Panel.template", "UIPrefab/UI_ServerNotice_Panel.template"}) {
        sources["builtin/" + file] = base::ReadFile(RIVOD_SAMPLE "/content/builtin/" + file).value();
    }
    const std::string blank = engine::Texture2D(1, 1).EncodePng();
    for (const std::string sprite : {"panel", "inset", "ribbon", "logo", "bar_back", "bar_fill", "button_green",
                                     "button_blue", "button_red", "button_close"}) {
        sources["builtin/Sprites/" + sprite + ".png"] = blank;
    }
    for (const std::string name : {"a_0", "a_03", "a_1", "a_2", "other"})
        sources["builtin/LoadingImg/" + name + ".png"] = blank;
    // With login_scene_type 2 in debug.json, Night is there after the login and Day is not.
    sources["builtin/Scenes_Login.scene"] = R"({"objects": [
        {"name": "Login", "components": [{"type": "LoginSceneCtrl", "showObject": ["Day"], "showObject2": ["Night"]}],
         "children": [{"name": "Day"}, {"name": "Night"}]}]})";
    return sources;
}

// The generator starts from its default seed on each call, so equal sizes give equal bytes: "big"
// is the same in releases 3 and 4, and no update between them has a reason to fetch it.
std::string Noise(std::size_t size) {
    std::string bytes(size, 0);
    std::ranges::generate(bytes, std::mt19937());
    return bytes;
}

// Packs a release at its first use and keeps it for the rest of the process. The returned
// reference stays good, since a std::map does not move its elements when others are added.
const engine::PackedContent& Release(int release) {
    static std::map<int, engine::PackedContent> packed;
    if (packed.contains(release)) return packed.at(release);

    // Making the blank picture needs a runtime. A phone is usually built before its first Run, so
    // one is made for the length of this call unless a run already has one.
    std::optional<engine::Runtime> ownRuntime;
    if (!engine::Runtime::Exists()) ownRuntime.emplace();
    const std::string number = std::to_string(release);
    engine::FileMap sources = BuiltinSources();
    // Each array is a column. Launch sets channel.type to 3, the id of the one row that is filled
    // in.
    sources["bundles/lua_config_client/client.json"] = R"({"id": [0, 1, 2, 3], "sdkid": [0, 0, 0, "7"],
        "urls": ["", "", "", "http://127.0.0.1:1/;http://127.0.0.1:2/"], "version": ["", "", "", "1.0.)" +
                                                       number + "\"]}";
    const std::string noticePanel = "bundles/ui_servernotice2_panel/UI_ServerNotice2_Panel.template";
    sources[noticePanel] = base::ReadFile(RIVOD_SAMPLE "/content/" + noticePanel).value();
    // The panel then depends on a bundle that older releases lack, so it can't be shown complete
    // until the patch is in.
    if (release >= 4) {
        base::Json panel = base::Json::Parse(sources[noticePanel]);
        if (!panel.Find("children")) panel.Set("children", base::Json::Array());
        panel.Find("children")->AsArray().push_back(base::Json::Object{{"template", "seal:Seal"}});
        sources[noticePanel] = panel.Dump();
        sources["bundles/seal/Seal.template"] = "{}";
    }
    sources["bundles/lua/Release.lua"] = number;
    sources["bundles/lua/Main.lua"] = "function Main() end";
    for (const std::string script : {"lua/PreLoad", "lua_base/Game_C", "lua_base/EventManager"})
        sources["bundles/" + script + ".lua"] = "";
    sources["bundles/lua_config_normal/BadWords.json"] = R"({"id": [], "string": []})";
    sources["bundles/town/bundle.json"] = R"({"name": "maps/town"})";
    sources["bundles/town/town.txt"] = number;
    sources["bundles/odd/odd.txt"] = std::to_string(release % 2);
    // 1,572,864 bytes are exactly 1.5 MB, which the update prompt shows as 1.50MB.
    sources["bundles/big/big.txt"] = release >= 3 ? Noise(1'572'864) : "";
    if (release >= 1) sources["bundles/added/added.txt"] = "";
    for (int i = 0; i < 12; ++i) sources[base::Format("bundles/same{0}/same.txt", i)] = Noise(4096 * i);
    return packed.emplace(release, WithStartBundles(sources)).first->second;
}

/// A figure of this process's memory in kB, such as "VmHWM", resident memory at its peak since the last reset.
long StatusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a longer field name with the same beginning from matching. The number is
        // read up to the " kB" behind it.
        if (line.starts_with(field) && line[field.size()] == ':') return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Stands in for the game's login and notes in the Run whether the panel is up. It holds a plain
// reference, so the Run has to outlive its use.
class Login final : public LaunchLogin {
public:
    explicit Login(Run& run) : m_run(run) {}

private:
    void InitSDK() override {}
    bool IsReady() override { return static_cast<bool>(engine::SceneObject::Find("GameManager")); }
    void ShowLoginPanel() override { m_run.loginShown = true; }
    void JumpToCheckUpdate() override { m_run.loginShown = false; }
    void CloseConnection() override {}

    Run& m_run;
};

}  // namespace

std::string PrintToString(const PhoneKind& kind) {
    // In the order of Packing, whose value is the index: a zipped Android phone prints as
    // "AndroidZipped".
    constexpr std::array kPackings{"Plain", "Zipped", "Mini"};
    return std::string(kind.platform == engine::Platform::iOS ? "iOS" : "Android") +
           kPackings[static_cast<int>(kind.packing)];
}

bool Run::Shows(const std::string& part, double limit) {
    const auto holdsPart = [&](engine::Handle<engine::Text> text) { return text->GetText().find(part) != part.npos; };
    // The texts are collected anew at each check, so one that appears during the wait is found
    // too.
    return RunUntil([&] { return std::ranges::any_of(engine::SceneObject::FindAllOfType<engine::Text>(), holdsPart); },
                    limit);
}

// The button is found by its name alone, so with two boxes open the tap need not reach the one
// that holds the text.
bool Run::Confirms(const std::string& part) {
    if (!Shows(part)) return false;
    Frames();
    Tap("Button_OK");
    return true;
}

bool Run::StartsScripts() {
    using namespace HostFramework;
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    // It starts them itself, since the resources are loaded.
    AppFacade::Instance().AddManager<GameManager>(ManagerName::Game);
    // Waiting for the failure message as well ends the wait early when the scripts don't start;
    // the result still depends on IsInitialized.
    EXPECT_TRUE(
        RunUntil([&] { return GameManager::IsInitialized() || Log().Contains("the scripts failed to start"); }));
    return GameManager::IsInitialized();
}

Phone::Phone(PhoneKind kind) : m_kind(kind) {
    engine::FileMap package = Release(0).Package(PlatformName(), kind.packing != Packing::Plain);
    if (kind.packing == Packing::Mini) {
        package[PlatformName() + "/a.zip"] = engine::WriteZip({{"shaders", Release(0).Bundles().at("shaders")}});
        package[PlatformName() + "/zipinfo.txt"] = "1\n100\na.zip\n";
    }
    engine::WriteFiles(m_folder / "package", package);
    // The client's version 1.0.0 and channel 10003 match this entry, and its group names the
    // server folder of the other launch files.
    Serve("/group.json",
          R"([{"id": 1, "version": "1.0", "group": "g1", "channels": [{"id": 10003, "urls": ["https://store/"]}]}])");
    Serve("/g1/notice.json", "[]");
    Serve("/g1/debug.json", "{}");
    Publish(0);
}

std::string Phone::PlatformName() const {
    return m_kind.platform == engine::Platform::iOS ? "iOS" : "Android";
}

// Rewrites server_list.json with version_max 1.0.n, so a test that wants another range has to
// serve its own list after this call.
void Phone::Publish(int release, const std::string& oldestVersion) {
    Serve("/g1/server_list.json", base::Format(R"({{"id": 1, "name": null, "servers": [],
        "version_min": "{0}", "version_max": "1.0.{1}"}})",
                                               oldestVersion, release));
    engine::WriteFiles(ServerFile(Asset()), Release(release).ServerFolder(PlatformName()));
}

void Phone::Serve(const std::string& path, const std::string& content) const {
    // The path must begin with a slash, as ServerFile drops its first character.
    base::WriteFileAtomically(ServerFile(path), content);
}

std::string Phone::Asset(const std::string& name) const {
    return "/g1/assets/" + PlatformName() + "/" + name;
}

std::vector<std::string> Phone::FetchedAssets() const {
    std::vector<std::string> names;
    for (const std::string& request : m_server.Requests(Asset())) {
        const std::string name = request.substr(Asset().size());
        // The manifest is named after the platform, so Android/Android becomes "manifest". Other
        // names lose their query: "lua?1" becomes "lua".
        names.push_back(name == PlatformName() ? "manifest" : name.substr(0, name.find('?')));
    }
    return names;
}

std::unique_ptr<Run> Phone::Launch() const {
    auto run = std::make_unique<Run>();
    engine::Settings& settings = engine::CurrentSettings();
    settings.packageFolder = m_folder / "package";
    settings.dataFolder = Data();
    settings.platform = m_kind.platform;
    settings.versionCode = versionCode;
    settings.channel.type = 3;
    // Nothing listens at the second of the client's two file servers.
    settings.redirects = {{"127.0.0.1:1", m_server.Address()}};
    StringConst::SetLanguageName("English");

    WireResourcesIntoFramework();
    WireLaunchIntoLowerFloors();
    engine::Port<LaunchLogin>::Wire(std::make_unique<Login>(*run));
    // The launcher scene lies in this bundle, so it has to be open before the scene is loaded by
    // name.
    engine::Bundle::Open(settings.packageFolder / "builtin");
    engine::LoadScene("Scenes_Launcher");
    return run;
}

void Phone::ExpectRunning(int release) const {
    EXPECT_EQ(Client::Version(), base::Format("1.0.{0}", release));
    EXPECT_EQ(HostFramework::ResourceManager::LoadLuaFile("Release"), std::to_string(release));
    for (const auto& [name, bytes] : Release(release).Bundles()) {
        // Compared inside EXPECT_TRUE, so that a failure prints the bundle's name and not its
        // bytes.
        EXPECT_TRUE(base::ReadFile(BundleSources::Current().GetDataReadPath(name)) == bytes) << name;
    }
    // The iterator throws when the store doesn't exist, so the client must have made it by now,
    // even for release 0.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Store())) {
        EXPECT_THAT(entry.path().filename().string(), testing::Not(testing::ContainsRegex("(New|Back|tmp|zip|part)$")));
    }
}

long PeakOfLaunch(const Phone& phone, const std::function<bool(Run&)>& reached) {
    namespace fs = std::filesystem;
    const TempFolder before;
    // A phone that was never launched may have no data folder yet, and the copy needs one.
    fs::create_directories(phone.Data());
    fs::copy(phone.Data(), before.Path(), fs::copy_options::recursive);
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        // Counts from here what the child itself adds to the memory that it shares with this process.
        std::ofstream("/proc/self/clear_refs") << "5";
        // A client that lets a server fill its memory fails here, rather than taking the machine's. AddressSanitizer
        // reserves its address space as it goes.
#ifndef RIVOD_ADDRESS_SANITIZER
        const rlim_t room = (StatusKilobytes("VmSize") << 10) + (rlim_t{4} << 30);
        // VmSize is in kB, so the shift by 10 gives bytes; the child may map 4 GiB beyond what it
        // starts with.
        const rlimit limit{room, room};
        setrlimit(RLIMIT_AS, &limit);
#endif
        const auto run = phone.Launch();
        const long peak = reached(*run) ? StatusKilobytes("VmHWM") : -1;
        write(pipe[1], &peak, sizeof peak);
        // Leaves without running destructors: those of the temporary folders would otherwise act
        // in the child on files that the parent still uses.
        _exit(0);
    }
    // With the parent's writing end closed, a child that dies early makes the read return 0 bytes
    // instead of blocking forever, and the peak stays -1.
    close(pipe[1]);
    long peak = -1;
    EXPECT_EQ(read(pipe[0], &peak, sizeof peak), sizeof peak);
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    // The copy fails on files that already exist and would leave new ones in place, so the folder
    // is emptied first.
    fs::remove_all(phone.Data());
    fs::copy(before.Path(), phone.Data(), fs::copy_options::recursive);
    return peak;
}

}  // namespace rivod::test
