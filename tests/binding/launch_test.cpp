/*
 * Loads a one-server list from a file into the shared ServerListConfig and checks the names that
 * scripts get by id.
 */
#include "base/files.h"
#include "launch/config/server_list_config.h"
#include "support/binding_test.h"

namespace rivod {
namespace {

using LaunchBindingTest = test::BindingTest;

TEST_F(LaunchBindingTest, ScriptsNameAServerOfTheListByItsId) {
    const std::string file = m_dataFolder / "server_list.json";
    base::WriteFileAtomically(file, R"({"id": 1, "name": "", "version_min": "1.0.0", "version_max": "1.0.0",
        "servers": [{"id": 4, "name": "Four", "state": 1, "urls_login": ["h:1"], "urls_game": ["h:2"]}]})");
    ASSERT_TRUE(ServerListConfig::Instance().Load(file));
    // Id 4 is in the list; 5 is not, and yields the text "Error" instead of raising.
    Lua(R"(
        local LuaHelper = HostFramework.LuaHelper
        same(LuaHelper.GetServerNameByID(4), "Four")
        same(LuaHelper.GetServerNameByID(5), "Error"))");
    // The instance outlives the test, so its list is emptied here.
    ServerListConfig::Instance().Clear();
}

}  // namespace
}  // namespace rivod
