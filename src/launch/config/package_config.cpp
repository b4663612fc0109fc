/*
 * Reads a JSON array of package groups and finds the group that a package belongs to.
 */
#include "launch/config/package_config.h"

#include "base/log.h"
#include "launch/config/launch_json.h"

namespace rivod {

bool PackageConfig::Load(const std::string& file) {
    Clear();
    return base::Guarded([&] {
        const base::Json groups = launch_json::ReadFile(file);
        for (const base::Json& group : groups.AsArray()) {
            const std::vector<std::string> packages = launch_json::Strings(group, "packages");
            // Groups are appended as they are read, so those before a faulty entry stay in the
            // list.
            m_groups.push_back({launch_json::Int(group, "id"),
                                launch_json::OptionalString(group, "name"),
                                {packages.begin(), packages.end()}});
        }
    });
}

const PackageConfig::Group* PackageConfig::FindPackage(const std::string& package) const {
    const auto found = std::ranges::find_if(m_groups, [&](const Group& group) { return group.HasPackage(package); });
    // The pointer leads into m_groups, so the next Load or Clear makes it invalid.
    return found == m_groups.end() ? nullptr : &*found;
}

}  // namespace rivod
