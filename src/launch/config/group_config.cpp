/*
 * Reads the server groups in file order and finds the one for a client's version and channel. Load
 * replaces the former list, and FindGroup returns a pointer into it, which holds only until the
 * next Load or Clear.
 */
#include "launch/config/group_config.h"

#include "base/error.h"
#include "base/log.h"
#include "framework/helpers/util.h"
#include "launch/config/launch_json.h"
#include "resources/store/store_paths.h"

namespace rivod {
namespace {

GroupConfig::Group ParseGroup(const base::Json& json) {
    GroupConfig::Group group{.id = launch_json::Int(json, "id"),
                             .name = launch_json::OptionalString(json, "name"),
                             .version = json.At("version").AsString(),
                             .group = json.At("group").AsString()};
    // The name becomes a folder under the data path, so it is checked before the group can enter
    // the list.
    if (!store::IsSafeName(group.group)) {
        throw base::Error("the group \"{0}\" is refused: it lies outside the data folder", group.group);
    }
    for (const base::Json& channel : json.At("channels").AsArray()) {
        const int id = launch_json::Int(channel, "id");
        // A channel id listed twice keeps its last entry.
        group.channels[id] = {id, launch_json::Strings(channel, "urls")};
    }
    return group;
}

}  // namespace

bool GroupConfig::Load(const std::string& file) {
    Clear();
    return base::Guarded([&] {
        const base::Json groups = launch_json::ReadFile(file);
        // A group is added only once it is fully parsed, so a failure leaves no half-read one.
        for (const base::Json& group : groups.AsArray()) m_groups.push_back(ParseGroup(group));
    });
}

const GroupConfig::Group* GroupConfig::FindGroup(const std::string& version, int channel) const {
    for (const Group& group : m_groups) {
        // A version that is no version serves nobody; the client's own makes every group such.
        bool serves = false;
        // With a group at 1.5.0, clients 1.4.9 and 1.5.7 are served, as the third field is not
        // compared, but 1.6.0 is not.
        base::Guarded([&] { serves = HostFramework::Util::VersionCompare(version, group.version, 2) <= 0; });
        if (serves && group.HasChannel(channel)) return &group;
    }
    return nullptr;
}

}  // namespace rivod
