#include "base/log.h"
#include "binding/binding.h"
#include "engine/core/work_meter.h"
#include "framework/facade/facade.h"
#include "framework/helpers/util.h"
#include "framework/storage/script_files.h"
#include "launch/config/debug_config.h"
#include "launch/config/launch_json.h"
#include "launch/config/server_list_config.h"
#include "launch/update/launch_manager.h"
#include "resources/download/download_manager.h"
#include "resources/resource_manager.h"

namespace rivod::binding {
namespace {

std::string GetServerDebugFileContent() {
    std::string text;
    base::Guarded([&] { text = HostFramework::Util::GetFileText(LaunchManager::Instance().DebugFilePath()); });
    return text;
}

std::string GetServerNameByID(int id) {
    return ServerListConfig::Instance().GetServerNameByID(id);
}

/// Scripts name the file that the host parses. Its bytes are weighed before it is read, and its parse is metered as it
/// runs; what the client then does with the settings is its own.
bool LoadDebugConfig(DebugConfig& self, const std::string& file) {
    const std::filesystem::path path = RequireScriptAccess(file, base::FileRule::Use::Read);
    std::error_code failure;
    const std::uintmax_t bytes = std::filesystem::file_size(path, failure);
    base::Json read;
    {
        engine::ProcessMemory::Reservation reading = engine::ProcessMemory::Admit(
            failure ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(bytes, SIZE_MAX)));
        const engine::WorkMeter meter(true, reading);
        read = launch_json::ReadFile(path);
    }
    return self.Use(std::move(read));
}

engine::Handle<HostFramework::DownloadManager> GetDownloadManager() {
    return AppFacade::Instance().GetManager<HostFramework::DownloadManager>("DownloadManager");
}

}  // namespace

RIVOD_BINDING(DebugConfigWrap) {
    script::Class<DebugConfig>(state, "DebugConfig")
        .Constructor<>()
        .Function<LoadDebugConfig>("Load")
        .Function<&DebugConfig::Clear>("Clear")
        .Function<&DebugConfig::LogViewFlag>("LogViewFlag")
        .Function<&DebugConfig::GMViewFlag>("GMViewFlag")
        .Function<&DebugConfig::PayDebugFlag>("PayDebugFlag")
        .Function<&DebugConfig::GetPayDebugValue>("GetPayDebugValue")
        .Function<&DebugConfig::BattleErrorUploadIP>("BattleErrorUploadIP")
        .Function<&DebugConfig::BattleReplayIP>("BattleReplayIP")
        .Function<&DebugConfig::LoginSceneType>("LoginSceneType")
        .Function<&DebugConfig::GetConfigType>("GetConfigType")
        .Function<&DebugConfig::HasLanguageType>("HasLanguageType")
        .Function<&DebugConfig::GetPayCallbackUrl>("GetPayCallbackUrl")
        .Function<&DebugConfig::IsThirdPayOpen>("IsThirdPayOpen")
        .Function<&DebugConfig::IsWebActivityOpen>("IsWebActivityOpen")
        .Property<&DebugConfig::Instance>("Instance");
}

RIVOD_BINDING(LuaHelperResourcesWrap) {
    script::Library(state, "HostFramework.LuaHelper")
        .Function<&HostFramework::ResourceManager::GetInst>("GetResManager")
        .Function<&GetDownloadManager>("GetDownloadManager")
        .Function<&GetServerNameByID>("GetServerNameByID")
        .Function<&GetServerDebugFileContent>("GetServerDebugFileContent");
}

}  // namespace rivod::binding
