/*
 * Turns player, folder and file names into paths under the persistent data folder, and reads,
 * writes and deletes what lies there. The path getters create a missing file before they return
 * its path, so the result can go straight into ReadChatHistory or WriteChatHistory. Those two put
 * the path through RequireScriptAccess again, since by then it is just text handed in by the
 * caller.
 */
#include "ui/tools/friend_chat_tools.h"

#include "base/files.h"
#include "engine/platform/application.h"
#include "framework/storage/script_files.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;
using base::PathInside;

fs::path CacheFolder() {
    return engine::Application::PersistentDataPath() + "/chatcache";
}

std::string Ensured(const fs::path& file) {
    if (!fs::exists(file)) WriteScriptFile(RequireScriptAccess(file, base::FileRule::Use::Write), "");
    return file.string();
}

}  // namespace

RIVOD_COMPONENT(FriendChatTools, "FriendChatTools");

std::string FriendChatTools::GetChatFileName(std::string_view file, std::string_view folder, std::string_view player) {
    // Each result is the root for the next part, so player "7", folder "a" and file "b.txt" give
    // "chatcache/7/a/b.txt", and no part can climb out of the one before it.
    return Ensured(PathInside(PathInside(PathInside(CacheFolder(), player), folder), file));
}

std::string FriendChatTools::GetListFileName(std::string_view player) {
    return Ensured(PathInside(CacheFolder(), player) / "listcache.txt");
}

std::string FriendChatTools::GetGmFilePath(std::string_view file) {
    return Ensured(PathInside(engine::Application::PersistentDataPath() + "/gm/Config", file));
}

void FriendChatTools::DeleteFolderByName(std::string_view player) {
    const fs::path folder = player == "all" ? CacheFolder() : PathInside(CacheFolder(), player);
    if (fs::is_directory(folder)) fs::remove_all(folder);
}

std::optional<std::vector<std::string>> FriendChatTools::GetAllChatFolder() {
    // A cache without player folders gives an empty list instead, and loose files in it are
    // skipped.
    if (!fs::is_directory(CacheFolder())) return std::nullopt;
    std::vector<std::string> players;
    for (const fs::directory_entry& entry : fs::directory_iterator(CacheFolder())) {
        if (entry.is_directory()) players.push_back(entry.path().filename().string());
    }
    return players;
}

std::string FriendChatTools::ReadChatHistory(const std::string& path) {
    std::optional<std::string> text = base::ReadFile(RequireScriptAccess(path, base::FileRule::Use::Read));
    if (!text) throw base::Error("can't read {0}", path);
    // "a\r\nb" comes back as "ab"; the file itself keeps its breaks.
    std::erase_if(*text, [](char byte) { return byte == '\n' || byte == '\r'; });
    return *text;
}

void FriendChatTools::WriteChatHistory(const std::string& path, std::string_view content) {
    WriteScriptFile(RequireScriptAccess(path, base::FileRule::Use::Write), content);
}

void FriendChatTools::DeleteAllChilds(engine::SceneObject& parent) {
    for (const auto child : parent.GetTransform()->Children()) engine::Destroy(child->Object());
}

}  // namespace rivod
