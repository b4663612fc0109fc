#include "framework/helpers/util.h"

#include "binding/binding.h"
#include "engine/render/camera.h"
#include "framework/storage/script_files.h"

namespace rivod::binding {
namespace {

using HostFramework::Util;

/// Scripts empty folders of their own only: every file must be one that they may remove, or none goes.
void CheckAndDeleteAllFilesInDir(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = RequireScriptAccess(path, base::FileRule::Use::Read);
    if (!fs::is_directory(folder)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_directory()) RequireScriptAccess(entry.path(), base::FileRule::Use::Write);
    }
    Util::CheckAndDeleteAllFilesInDir(folder);
}

}  // namespace

RIVOD_BINDING(UtilWrap) {
    Class<Util>(state, "HostFramework.Util")
        .Constructor<>()
        .Function<&Util::Int>("Int")
        .Function<&Util::Float>("Float")
        .Function<&Util::Long>("Long")
        .Function<Overload<float, float>(&Util::Random)>("Random")
        .Function<&Util::Uid>("Uid")
        .Function<&Util::GetTime>("GetTime")
        .Function<Overload<Util::Node, std::string_view>(&Util::Child)>("Child")
        .Function<Overload<Util::Object, std::string_view>(&Util::Child)>("Child")
        .Function<Overload<Util::Node, std::string_view>(&Util::Peer)>("Peer")
        .Function<Overload<Util::Object, std::string_view>(&Util::Peer)>("Peer")
        .Function<&Util::md5>("md5")
        .Function<&Util::md5file>("md5file")
        .Function<&Util::ClearChild>("ClearChild")
        .Function<&Util::ClearMemory>("ClearMemory")
        .Function<&Util::GetRelativePath>("GetRelativePath")
        .Function<&Util::GetFileText>("GetFileText")
        .Function<&Util::AppContentPath>("AppContentPath")
        .Function<&Util::CheckRuntimeFile>("CheckRuntimeFile")
        .Function<&Util::CallMethodList>("CallMethod")
        .Function<&Util::CheckEnvironment>("CheckEnvironment")
        .Function<&Util::FindObjectInChildren>("FindObjectInChildren")
        .Function<&Util::FindInChildren>("FindInChildren")
        .Function<&Util::VersionCompare>("VersionCompare")
        .Function<&Util::TouchObjectbyName>("TouchObjectbyName")
        .Function<&Util::SetLayer>("SetLayer")
        .Function<&Util::GetOrCreateObjByPath>("GetOrCreateObjByPath")
        .Function<Overload<Util::Object, const engine::ComponentType&>(&Util::GetOrAddComponent)>("GetOrAddComponent")
        .Function<Overload<std::string_view, const engine::ComponentType&>(&Util::GetOrAddComponent)>(
            "GetOrAddComponent")
        .Function<&Util::GetGameObjectNodePath>("GetGameObjectNodePath")
        .Function<&Util::SetAllSubNodeComponentsState>("SetAllSubNodeComponentsState")
        .Function<&Util::ConvertSecondToString>("ConvertSecondToString")
        .Function<&Util::ConvertSecondToFormatString>("ConvertSecondToFormatString")
        .Function<&Util::GetUICamera>("GetUICamera")
        .Function<CheckAndDeleteAllFilesInDir>("CheckAndDeleteAllFilesInDir")
        .Function<&Util::GetFileExtName>("GetFileExtName")
        .Function<&Util::EncryptBuff>("EncryptBuff")
        .Property<&Util::DataPath>("DataPath")
        .Property<&Util::NetAvailable>("NetAvailable")
        .Property<&Util::IsWifi>("IsWifi");
}

}  // namespace rivod::binding
