#include "launch/phone.h"

namespace rivod::test {
namespace {

using testing::IsEmpty;

/// The server list of an operator who has put a tree on the server, and says which version is the newest.
std::string ServerList(const std::string& newest) {
    return base::Format(R"({{"id": 1, "name": null, "servers": [], "version_min": "1.0.0", "version_max": "{0}"}})",
                        newest);
}

// What the operator's guide promises about mending a release that went out broken.
TEST(Releases, ABrokenReleaseIsMendedByANewVersionAndNeverInPlace) {
    Phone phone;
    phone.Publish(1);
    {
        const auto run = phone.Launch();
        ASSERT_TRUE(run->ReachesLogin());
        phone.ExpectRunning(1);
    }

    // New bundles under the version that the client has already reached are never asked for.
    phone.Publish(2);
    phone.Serve("/g1/server_list.json", ServerList("1.0.1"));
    phone.Server().ForgetRequests();
    {
        const auto run = phone.Launch();
        ASSERT_TRUE(run->ReachesLogin());
        EXPECT_THAT(phone.FetchedAssets(), IsEmpty());
        phone.ExpectRunning(1);
    }

    // Raising version_max before the new patch is up fetches nothing new, and the patch is then fetched.
    phone.Publish(1);
    phone.Serve("/g1/server_list.json", ServerList("1.0.2"));
    {
        const auto run = phone.Launch();
        ASSERT_TRUE(run->ReachesLogin());
        phone.ExpectRunning(1);
    }
    phone.Publish(2);
    const auto run = phone.Launch();
    ASSERT_TRUE(run->ReachesLogin());
    phone.ExpectRunning(2);
}

TEST(Releases, AClientThatPatchesItselfPastVersionMaxIsSentToTheStoreNextTime) {
    Phone phone;
    phone.Publish(2);
    phone.Serve("/g1/server_list.json", ServerList("1.0.1"));
    {
        const auto run = phone.Launch();
        ASSERT_TRUE(run->ReachesLogin());
        phone.ExpectRunning(2);
    }

    const auto run = phone.Launch();
    EXPECT_TRUE(run->Shows("[1.0.2]"));
    EXPECT_FALSE(run->ReachesLogin());
}

}  // namespace
}  // namespace rivod::test
