#pragma once

#include <optional>

#include "engine/core/core.h"

namespace rivod {

/// The files of the friend chat, under "chatcache" in the persistent folder, a folder for each player.
/// Every failure throws, and so does a name that is empty or leads out of its folder.
class FriendChatTools : public engine::Component {
public:
    // These three make the folders and an empty file where they are missing.
    static std::string GetChatFileName(std::string_view file, std::string_view folder, std::string_view player);
    static std::string GetListFileName(std::string_view player);
    /// A configuration file for game masters.
    static std::string GetGmFilePath(std::string_view file);

    /// A player's folder or, for "all", the whole cache.
    static void DeleteFolderByName(std::string_view player);
    /// The players; nothing when there is no cache.
    static std::optional<std::vector<std::string>> GetAllChatFolder();

    /// Without its line breaks.
    static std::string ReadChatHistory(const std::string& path);
    static void WriteChatHistory(const std::string& path, std::string_view content);

    static void DeleteAllChilds(engine::SceneObject& parent);
};

}  // namespace rivod
