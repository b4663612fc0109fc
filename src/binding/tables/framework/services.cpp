#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "engine/core/process_memory.h"
#include "framework/audio/audio_ctrl.h"
#include "framework/audio/audio_manager.h"
#include "framework/device/device_tool.h"
#include "framework/device/rezuzodova.h"
#include "framework/pool/pool_ctrl.h"
#include "framework/pool/pool_root_type.h"
#include "framework/text/language_service.h"

namespace rivod::binding {
namespace {

using GameBase::PoolCtrl;

std::string GetFromFileWithParam(LanguageService& texts, TextType type, int id,
                                 std::span<const script::Variant> values) {
    std::vector<base::FormatArgument> arguments;
    for (const script::Variant& value : values) arguments.push_back(value.ToFormatArgument());
    // A script's arguments may be long, and a hole may pad or repeat them many times over.
    return texts.GetFromFileWithList(type, id, arguments,
                                     [](std::size_t bytes) { static_cast<void>(engine::ProcessMemory::Admit(bytes)); });
}

}  // namespace

RIVOD_BINDING(AudioManagerWrap) {
    Enum<SoundType>(state, "SoundType").Values({"BGM", "SE", "Skill"});
    Enum<VoiceType>(state, "VoiceType").Named();
    Class<AudioManager, Manager>(state, "AudioManager")
        .Function<&AudioManager::SetBgmVolume>("SetBgmVolume")
        .Function<&AudioManager::SetSEVolume>("SetSEVolume")
        .Function<&AudioManager::Init>("Init")
        .Function<&AudioManager::StopBGM>("StopBGM")
        .Function<Overload<SoundType, int>(&AudioManager::Play)>("Play")
        .Function<&AudioManager::Stop>("Stop")
        .Function<&AudioManager::Clear>("Clear")
        .Function<&AudioManager::FadeBGMTo>("FadeBGMTo")
        .Property<&AudioManager::CameraModuleMode, &AudioManager::SetCameraModuleMode>("CameraModuleMode")
        .Property<&AudioManager::BgmVolume>("BgmVolume")
        .Property<&AudioManager::SEVolume>("SEVolume")
        .Property<&AudioManager::SkillVolume, &AudioManager::SetSkillVolume>("SkillVolume");
}

RIVOD_BINDING(DeviceToolWrap) {
    Enum<DeviceLevel>(state, "DeviceLevel").Values({"Low", "Medium", "High"});
    Class<DeviceTool>(state, "DeviceTool")
        .Constructor<>()
        .Function<&DeviceTool::ApplyGraphicLevel>("ApplyGraphicLevel")
        .Function<&DeviceTool::ResolutionScale>("ResolutionScale")
        .Function<&DeviceTool::KeepResolution>("KeepResolution")
        .Function<&DeviceTool::SetShaerLodLevel>("SetShaerLodLevel")
        .Function<&DeviceTool::SetAntiAliasing>("SetAntiAliasing")
        .Function<&DeviceTool::EnableAntiAliasing>("EnableAntiAliasing")
        .Function<&DeviceTool::PowerSaveMode>("PowerSaveMode")
        .Function<&DeviceTool::SetTextureQuality>("SetTextureQuality")
        .ServiceField<&DeviceTool::DesignSize::DevWidth>("DevWidth")
        .ServiceField<&DeviceTool::DesignSize::DevHeight>("DevHeight")
        .Property<&DeviceTool::RelResolution>("RelResolution")
        .Property<&DeviceTool::RealWidth>("RealWidth")
        .Property<&DeviceTool::RealHeight>("RealHeight")
        .Property<&DeviceTool::RawResolution>("RawResolution")
        .Property<&DeviceTool::IsLowAndroidLevel>("IsLowAndroidLevel")
        .Property<&DeviceTool::MemoryLevel>("MemoryLevel")
        .Property<&DeviceTool::iOSGeneration>("iOSGeneration")
        .Property<&DeviceTool::DeviceModel>("DeviceModel")
        .Property<&DeviceTool::GPUName>("GPUName")
        .Property("eAALevel", [] { return static_cast<int>(DeviceTool::eAALevel()); });
}

RIVOD_BINDING(REZuzodovaWrap) {
    using FiniteRefreshInterval = FiniteField<&REZuzodova::RefreshInterval, "refresh interval", "", REZuzodova>;
    Class<REZuzodova, engine::Component>(state, "REZuzodova")
        .Property("RefreshInterval", &FiniteRefreshInterval::Read, &FiniteRefreshInterval::Write)
        .Field<&REZuzodova::RefreshAction>("RefreshAction")
        .Property<&REZuzodova::FPS>("FPS")
        .Property<&REZuzodova::TotalAllocMemory>("TotalAllocMemory")
        .Property<&REZuzodova::TotalUsedMemory>("TotalUsedMemory")
        .Property<&REZuzodova::HeapAllocMemory>("HeapAllocMemory")
        .Property<&REZuzodova::HeapUsedMemory>("HeapUsedMemory");
}

RIVOD_BINDING(LanguageServiceWrap) {
    Enum<TextType>(state, "TextType").Named();
    Class<LanguageService>(state, "LanguageService")
        .Constructor<>()
        .Function("GetFromFile", [](LanguageService& texts, TextType type, int id,
                                    std::string_view /*unusedDefault*/) { return texts.GetFromFile(type, id); })
        .Function<&LanguageService::GetFromFile>("GetFromFile")
        .Function<&GetFromFileWithParam>("GetFromFileWithParam")
        .Function<&LanguageService::Clear>("Clear")
        .Function("Clear", [](LanguageService&) { LanguageService::Clear(); })
        .Property(
            "Languages", []() -> auto& { return LanguageService::Languages(); },
            [](std::vector<std::string> names) { LanguageService::Languages() = std::move(names); })
        .Property<&LanguageService::Instance>("Instance")
        .Property<&LanguageService::Default>("Default")
        .Property<&LanguageService::Language, &LanguageService::SetLanguage>("Language");
}

RIVOD_BINDING(PoolCtrlWrap) {
    Enum<PoolRootType>(state, "PoolRootType").Values({"ACTOR", "SKILL", "OTHER"});
    Class<PoolCtrl, engine::Component>(state, "GameBase.PoolCtrl")
        .Function<&PoolCtrl::SetReleaseFunc>("SetReleaseFunc")
        .Function<&PoolCtrl::IsInitialized>("IsInitialized")
        .Function<&PoolCtrl::Initialize>("Initialize", {false})
        .Function<Overload<float>(&PoolCtrl::Release)>("Release")
        .Function<Overload<>(&PoolCtrl::Release)>("Release");
}

RIVOD_CALLBACK("GameBase.PoolCtrl.ReleaseFunc", PoolCtrl::ReleaseFunc);

}  // namespace rivod::binding
