/*
 * Checks what the client reads from and leaves on a device: its settings file, its stored
 * preferences, the links it hands to the desktop and the passwords it puts in the keyring. A
 * launch is played by a runtime that lives for one scope on a temporary data folder, so a second
 * scope on the same folder sees only what the first one made last. Two tests need more than that:
 * a forked child is killed while it writes, and the keyring tests go on only when they are run
 * again in a prepared environment.
 */
#include <signal.h>
#include <sys/wait.h>

#include "base/files.h"
#include "engine/platform/application.h"
#include "engine/platform/credentials.h"
#include "engine/platform/preferences.h"
#include "support/engine_test.h"
#include "support/own_bus.h"
#include "support/temp_folder.h"

namespace rivod {
namespace {

using engine::Credentials;
using engine::Preferences;
using testing::HasSubstr;

/// One run of the client on a data folder.
struct Launch {
    // The runtime member is constructed before this body runs, so the data folder is set on a
    // runtime that already stands, and before the test's first use of it.
    explicit Launch(const test::TempFolder& data) { engine::CurrentSettings().dataFolder = data.Path(); }
    engine::Runtime runtime;
};

TEST(Settings, ReadsItsKeys) {
    const test::TempFolder folder;
    base::WriteFileAtomically(folder / "s.json", R"({"platform": "iOS", "screen": [800, 600], "ftp": {"user": "u"},
        "channel": {"type": 3, "token": "t"}, "redirects": {"a:1": "b:2"}, "certificates": "ca.pem", "launch_file_timeout": 3})");
    const auto settings = engine::Settings::Load(folder / "s.json");
    EXPECT_EQ(settings.platform, engine::Platform::iOS);
    EXPECT_EQ(settings.screenHeight, 600);
    EXPECT_EQ(settings.channel.type, 3);
    // A relative path in the file counts from the folder of the settings file, not from the
    // working directory.
    EXPECT_EQ(settings.certificates, folder / "ca.pem");
    EXPECT_EQ(settings.launchFileTimeout, 3);
    EXPECT_EQ(settings.Text("ftp.user"), "u");
    EXPECT_EQ(settings.Text("ftp.password", "none"), "none");
    EXPECT_EQ(settings.Resolve("a:1"), "b:2");
    // A redirect matches host and port together; an address without an entry comes back unchanged.
    EXPECT_EQ(settings.Resolve("a:2"), "a:2");
}

// Each bad text is paired with a word that the message must hold beside the file's name. A nested
// key is named by its whole path, channel.type; "[]" is valid JSON but no object, and "{" doesn't
// parse, so there the message gives a line instead of a key.
TEST(Settings, AnErrorNamesTheFileAndTheKey) {
    const test::TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {{R"({"platform": "Amiga"})", "platform"},
                                                         {R"({"screen": [0, 1]})", "screen"},
                                                         {R"({"network_key": "abc"})", "network_key"},
                                                         {R"({"channel": {"type": "x"}})", "channel.type"},
                                                         {R"({"redirects": {"a": "b:1"}})", "redirects"},
                                                         {R"({"launch_file_timeout": 0})", "launch_file_timeout"},
                                                         {"[]", "object"},
                                                         {"{", "line"}};
    for (const auto& [text, key] : cases) {
        base::WriteFileAtomically(folder / "s.json", text);
        EXPECT_THAT([&] { engine::Settings::Load(folder / "s.json"); },
                    testing::ThrowsMessage<base::Error>(testing::AllOf(HasSubstr("s.json"), HasSubstr(key))));
    }
}

TEST(Preferences, KeepTheirKindAndBytesAcrossLaunches) {
    const test::TempFolder data;
    // The length is given because the text holds a zero byte, at which a C string would end; the
    // byte 0xff can't occur in UTF-8 either.
    const std::string binary("\xff\0\x80", 3);
    {
        const Launch launch(data);
        Preferences::SetInt("int", -7);
        Preferences::SetInt("float", 2);
        // The later kind replaces the earlier one under the same key, so after the restart GetInt
        // finds no int there and returns its fallback, 9.
        Preferences::SetFloat("float", 2);
        Preferences::SetString("text", "你好");
        Preferences::SetString("binary", binary);
        Preferences::SetInt("gone", 1);
        Preferences::DeleteKey("gone");
    }
    const Launch launch(data);
    EXPECT_EQ(Preferences::GetInt("int"), -7);
    EXPECT_EQ(Preferences::GetFloat("float"), 2);
    EXPECT_EQ(Preferences::GetInt("float", 9), 9);
    EXPECT_EQ(Preferences::GetString("text"), "你好");
    EXPECT_EQ(Preferences::GetString("binary"), binary);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

// Ten children in turn write to the same folder and are killed at different moments; after each
// the folder must still load with the long text whole. Later rounds also start from what a killed
// process left behind.
TEST(Preferences, SurviveAKillDuringAWrite) {
    const test::TempFolder data;
    const std::string filler(200'000, 'x');
    for (int round = 0; round < 10; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            const Launch launch(data);
            Preferences::SetString("filler", filler);
            close(ready[1]);
            // Runs until the kill, so the child never returns into the test runner's code.
            for (int i = 0;; ++i) Preferences::SetInt("count", i);
        }
        // No byte is ever sent: the read below returns 0 once every writing end is closed, the
        // child's after it has stored the filler. With the parent's own end left open it would
        // wait for ever.
        close(ready[1]);
        char byte;
        EXPECT_EQ(read(ready[0], &byte, 1), 0);
        close(ready[0]);
        // From 0 to 13.5 ms over the rounds, so that the kill falls at different points of the
        // writing.
        std::this_thread::sleep_for(std::chrono::microseconds(1500 * round));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that two processes never use the folder at
        // once.
        waitpid(child, nullptr, 0);
        const Launch launch(data);
        ASSERT_EQ(Preferences::GetString("filler"), filler);
    }
}

/// The desktop's opener hands a link to whatever program claims its scheme, so only web pages are handed on: read as a
/// URL parser reads them, which drops the blanks around a link and takes its scheme in either case.
TEST(Application, OpensOnlyWebLinksAndLogsTheRest) {
    const engine::Runtime runtime;
    const test::CapturedLog log;
    std::vector<std::string> opened;
    engine::Application::UrlOpened() += [&](const std::string& url) { opened.push_back(url); };
    // The link handed on has its scheme in lower case and the blanks and control characters around
    // it dropped; the path, the query and letters outside ASCII stay as they were.
    const std::pair<std::string, std::string> opens[] = {{"https://example.com/a?b=1#c", "https://example.com/a?b=1#c"},
                                                         {"HTTP://127.0.0.1:7000/store", "http://127.0.0.1:7000/store"},
                                                         {" \t\x01https://example.com/\r\n", "https://example.com/"},
                                                         {"hTtPs://例え.jp/ページ", "https://例え.jp/ページ"}};
    for (const auto& [url, link] : opens) {
        opened.clear();
        engine::Application::OpenUrl(url);
        EXPECT_THAT(opened, testing::ElementsAre(link)) << url;
        EXPECT_TRUE(log.Contains("Opening " + link)) << url;
    }
    // With what the log shows of each.
    const std::pair<std::string, std::string> refused[] = {{"", ""},
                                                           {"--help", "--help"},
                                                           {"/bin/sh", "/bin/sh"},
                                                           {"file:///bin/sh", "file:///bin/sh"},
                                                           {" FILE:///bin/sh", " FILE:///bin/sh"},
                                                           {"fi\tle:///bin/sh", "fi\\x09le:///bin/sh"},
                                                           {"ht\ntp://example.com/", "ht\\x0atp://example.com/"},
                                                           {"http://exa mple.com/", "http://exa mple.com/"},
                                                           {"https://example.com/\x7f", "https://example.com/\\x7f"},
                                                           {"ssh://host/", "ssh://host/"},
                                                           {"smb://host/share", "smb://host/share"},
                                                           {"market://details?id=1;ls", "market://details?id=1;ls"},
                                                           {"mailto:a@example.com", "mailto:a@example.com"},
                                                           {"javascript:alert(1)", "javascript:alert(1)"},
                                                           {"http:example.com", "http:example.com"},
                                                           {"https:/example.com", "https:/example.com"},
                                                           {"https:\\\\example.com", "https:\\\\example.com"},
                                                           {"http+ssh://host/", "http+ssh://host/"},
                                                           {"dir/a:b", "dir/a:b"}};
    // Cleared once before the loop and checked once after it, so a single refused link that got
    // through would be seen.
    opened.clear();
    for (const auto& [url, shown] : refused) {
        engine::Application::OpenUrl(url);
        // Control characters appear escaped, a tab as \x09, so a link can't break the log's line.
        // A tab inside a scheme is a reason to refuse and isn't dropped as the blanks around a
        // link are.
        EXPECT_TRUE(log.Contains("can't open \"" + shown + "\": only http and https links are opened")) << shown;
    }
    EXPECT_THAT(opened, testing::IsEmpty());
}

TEST(Credentials, LiveInTheKeyring) {
    if (!test::IsRunAgainIn(test::kWithKeyring)) return;
    const test::TempFolder data;
    const test::TempFolder otherData;
    {
        const Launch launch(data);
        ASSERT_TRUE(Credentials::Store("Password", "hunter2"));
        // Checked while the launch still runs: the password has gone to the keyring and left no
        // file in the data folder.
        EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
    }
    {
        // A password belongs to the data folder it was stored under, so a client on another folder
        // doesn't find it in the same keyring.
        const Launch launch(otherData);
        EXPECT_EQ(Credentials::Find("Password"), std::nullopt);
    }
    const Launch launch(data);
    EXPECT_EQ(Credentials::Find("Password"), "hunter2");
    Credentials::Erase("Password");
    EXPECT_EQ(Credentials::Find("Password"), std::nullopt);
}

TEST(Credentials, AreNotRememberedWithoutAKeyring) {
    if (!test::IsRunAgainIn("DBUS_SESSION_BUS_ADDRESS=unix:path=/nowhere {0}")) return;
    const test::TempFolder data;
    const Launch launch(data);
    EXPECT_FALSE(Credentials::Store("Password", "hunter2"));
    // Within the same launch too, a password that couldn't be stored isn't kept in memory.
    EXPECT_EQ(Credentials::Find("Password"), std::nullopt);
}

}  // namespace
}  // namespace rivod
