#pragma once

#include <set>
#include <string>
#include <vector>

namespace rivod {

/// package.json: named groups of application packages.
class PackageConfig {
public:
    struct Group {
        bool HasPackage(const std::string& package) const { return packages.contains(package); }

        int id = 0;
        std::string name;
        std::set<std::string> packages;
    };

    /// False after a logged failure.
    bool Load(const std::string& file);
    void Clear() { m_groups.clear(); }

    /// The first group that holds the package, or null.
    const Group* FindPackage(const std::string& package) const;

private:
    std::vector<Group> m_groups;
};

}  // namespace rivod
