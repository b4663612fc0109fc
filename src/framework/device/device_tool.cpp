/*
 * Turns a graphics level into render size, shader detail, multisampling and texture size, and
 * rates the device by its memory and Android API level. The choices live in one GraphicsChoice
 * service that the static methods share: ResolutionScale stores a size that KeepResolution
 * applies, then and on later calls, and the stored anti-aliasing level decides whether
 * EnableAntiAliasing acts. ResolutionScale reads the native size through RawResolution before it
 * changes the screen, so scaling does not compound.
 */
#include "framework/device/device_tool.h"

#include "base/log.h"
#include "base/numbers.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/window.h"
#include "engine/render/quality.h"
#include "framework/app_const.h"

namespace rivod {
namespace {

using engine::Quality;

constexpr int kLodPerLevel = 100;
constexpr int kSamples = 2;
constexpr int kHalfTextureQuality = 2;
constexpr int kPowerSaveFrameRate = 30;
constexpr int kLowApiLevel = 19;
constexpr int kLowMemoryMb = 1024;
constexpr int kMediumMemoryMb = 2048;

struct GraphicsChoice {
    // Empty until RawResolution is first called, then kept, since the current resolution may later
    // be a reduced one.
    std::optional<engine::Resolution> raw;
    engine::Resolution scaled;
    ShaderLodLevel lod = ShaderLodLevel::Low;
    AntiAliasingLevel antiAliasing = AntiAliasingLevel::Low;
};

GraphicsChoice& Choice() {
    return engine::Service<GraphicsChoice>();
}

engine::Vector2 SizeOf(engine::Resolution resolution) {
    return {static_cast<float>(resolution.width), static_cast<float>(resolution.height)};
}

/// The design size, grown on one axis to the screen's shape.
engine::Vector2 FittedDesignSize(engine::Vector2 native) {
    const auto& design = engine::Service<DeviceTool::DesignSize>();
    const engine::Vector2 size = SizeOf({design.DevWidth, design.DevHeight});
    // Each candidate side follows from the other design side and the screen's shape. For 800x450
    // on a 2400x1080 screen they are 1000 and 360, so the larger of each pair gives 1000x450.
    return engine::Vector2::Max(size, {size.y * native.x / native.y, size.x * native.y / native.x});
}

}  // namespace

void DeviceTool::ApplyGraphicLevel(int level) {
    // Reverses the order, as the setters count upwards in quality. Level 1 gives scale 1, LOD 300
    // and anti-aliasing 3; level 3 gives scale 0, LOD 100 and anti-aliasing 1. The double keeps an
    // extreme level from overflowing in the subtraction.
    const double fromLowest = 4.0 - level;
    ResolutionScale(static_cast<float>(fromLowest - 1) / 2);
    SetShaerLodLevel(base::Saturate<int>(fromLowest * kLodPerLevel));
    SetAntiAliasing(base::Saturate<int>(fromLowest));
    // Low memory halves the textures at every level; otherwise level 2 gives quality 1, still full
    // size, and level 3 gives 2.
    SetTextureQuality(MemoryLevel() == DeviceLevel::Low ? kHalfTextureQuality : base::Saturate<int>(level - 1.0));
}

void DeviceTool::ResolutionScale(float lerp) {
    base::Log("ResolutionScale:{0}", lerp);
    if (lerp >= 1) {
        Choice().scaled = RawResolution();
    } else {
        const engine::Vector2 native = SizeOf(RawResolution());
        // Halfway between 1000x450 and 2400x1080 is 1700x765.
        const engine::Vector2 size = engine::Vector2::LerpUnclamped(FittedDesignSize(native), native, lerp);
        // Both sides must shrink, or the earlier choice stands. On a 640x360 screen the fitted
        // design size is 800x450, so a scale of 0 changes nothing.
        if (!(size.x < native.x && size.y < native.y)) return;
        Choice().scaled = {engine::CeilToInt(size.x), engine::CeilToInt(size.y)};
    }
    KeepResolution();
}

void DeviceTool::KeepResolution() {
    const engine::Resolution scaled = Choice().scaled;
    // A side of 0 or less means that no size has been chosen yet. One side that already matches is
    // enough to skip the call.
    if (scaled.width <= 0 || scaled.height <= 0 || RealWidth() == scaled.width || RealHeight() == scaled.height) return;
    base::Log("ResolutionScale:{0}", SizeOf(scaled));
    engine::Screen::SetResolution(scaled.width, scaled.height);
}

void DeviceTool::SetShaerLodLevel(int lod) {
    const int level = lod / kLodPerLevel;
    // 250 fails on its remainder and 400 on its level of 4. Either leaves the stored level and the
    // engine's limit as they were, and the log then shows the limit still in force.
    if (lod % kLodPerLevel == 0 && level >= 1 && level <= 3) {
        Quality::SetMaximumShaderLod(lod);
        Choice().lod = static_cast<ShaderLodLevel>(level - 1);
    }
    base::Log("[SetShaerLodLevel]{0}", Quality::MaximumShaderLod());
}

void DeviceTool::SetAntiAliasing(int level) {
    if (level >= 1 && level <= 3) {
        // Stored first, because the next line reads it back through eAALevel().
        Choice().antiAliasing = static_cast<AntiAliasingLevel>(level - 1);
        Quality::SetAntiAliasing(eAALevel() == AntiAliasingLevel::High ? kSamples : 0);
    }
    base::Log("[SetAntiAliasing]{0}", Quality::AntiAliasing());
}

void DeviceTool::EnableAntiAliasing(bool on) {
    // The stored level is not touched, so switching off and on again brings the samples back.
    if (eAALevel() == AntiAliasingLevel::High) Quality::SetAntiAliasing(on ? kSamples : 0);
    base::Log("[EnableAntiAliasing]{0}", Quality::AntiAliasing());
}

void DeviceTool::SetTextureQuality(int quality) {
    Quality::SetTextureLimit(quality >= kHalfTextureQuality ? 1 : 0);
    base::Log("[SetTextureQuality]{0}", Quality::TextureLimit());
}

void DeviceTool::PowerSaveMode(bool save) {
    engine::Time::SetTargetFrameRate(save ? kPowerSaveFrameRate : HostFramework::AppConst::GameFrameRate);
    base::Log("[PowerSaveMode]{0}", engine::Time::TargetFrameRate());
}

engine::Resolution DeviceTool::RawResolution() {
    std::optional<engine::Resolution>& raw = Choice().raw;
    if (!raw) {
        raw = RelResolution();
        base::Log("RawResolution:{0}", SizeOf(*raw));
    }
    return *raw;
}

ShaderLodLevel DeviceTool::eLodLevel() {
    return Choice().lod;
}

AntiAliasingLevel DeviceTool::eAALevel() {
    return Choice().antiAliasing;
}

DeviceLevel DeviceTool::MemoryLevel() {
    constexpr std::string_view kNames[] = {"Low", "Medium", "High"};
    const int memory = engine::Device::MemoryMb();
    // 2049 MB rates High, 2048 Medium and 1024 Low. The next line comes second so that a low
    // Android level overrides even plenty of memory.
    DeviceLevel level = memory > kMediumMemoryMb ? DeviceLevel::High : DeviceLevel::Medium;
    if (IsLowAndroidLevel() || memory <= kLowMemoryMb) level = DeviceLevel::Low;
    base::Log("[DeviceTool]DeviceLevel:{0}, memory:{1}", kNames[static_cast<int>(level)], memory);
    return level;
}

bool DeviceTool::IsLowAndroidLevel() {
    if (!engine::Application::IsAndroid()) return false;
    base::Log("[DeviceTool]android version:{0}", engine::Device::ApiLevel());
    return engine::Device::ApiLevel() == kLowApiLevel;
}

std::string DeviceTool::DeviceModel() {
    return engine::Device::Model();
}

std::string DeviceTool::GPUName() {
    return engine::Window::GraphicsName();
}

int AndroidNativeCode::GetVersionCode() {
    return engine::Application::VersionCode();
}

std::optional<std::string> IOSNativeCode::GetBuildNumber() {
    if (engine::Application::IsAndroid()) return std::nullopt;
    return std::to_string(engine::Application::VersionCode());
}

}  // namespace rivod
