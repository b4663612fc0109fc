#pragma once

#include <map>
#include <string>
#include <vector>

namespace rivod {

/// group.json: which folder of the file server serves a client's version and channel.
class GroupConfig {
public:
    struct Group {
        struct Channel {
            int id = 0;
            /// The first is the store page that a forced update opens.
            std::vector<std::string> urls;
        };

        bool HasChannel(int channel) const { return channels.contains(channel); }

        int id = 0;
        std::string name;
        /// The highest version that it serves, by the first two fields.
        std::string version;
        /// The folder's name, on the server and under the data path.
        std::string group;
        std::map<int, Channel> channels;
    };

    /// False after a logged failure; the groups before it stay.
    bool Load(const std::string& file);
    void Clear() { m_groups.clear(); }

    /// The first in file order that serves the version and lists the channel, or null.
    const Group* FindGroup(const std::string& version, int channel) const;

private:
    std::vector<Group> m_groups;
};

}  // namespace rivod
