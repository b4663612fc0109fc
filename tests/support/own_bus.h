#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/format.h"
#include "support/temp_folder.h"

namespace rivod::test {

/// For IsRunAgainIn: a session with an empty, unlocked keyring.
inline constexpr char kWithKeyring[] =
    "dbus-run-session -- sh -c 'printf secret | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 && "
    "{0}'";

/// The keyring's libraries keep one bus for the process, so the test runs again in a process of its own, inside the
/// `shell` command. True in that process.
inline bool IsRunAgainIn(const std::string& shell) {
    if (std::getenv("RIVOD_OWN_BUS")) return true;
    const TempFolder home;
    const testing::TestInfo& current = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string run = base::Format("{0} --gtest_filter={1}.{2}", std::filesystem::read_symlink("/proc/self/exe"),
                                         current.test_suite_name(), current.name());
    const std::string command = base::Format(
        "export RIVOD_OWN_BUS=1 HOME={0} XDG_DATA_HOME={0} XDG_RUNTIME_DIR={0}; "
        "unset DISPLAY; {1}",
        home.Path(), base::Format(shell, run));
    EXPECT_EQ(std::system(command.c_str()), 0);
    return false;
}

}  // namespace rivod::test
