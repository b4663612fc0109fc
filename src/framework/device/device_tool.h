#pragma once

#include <optional>
#include <string>

#include "engine/platform/screen.h"

namespace rivod {

enum class DeviceLevel { Low, Medium, High };
enum class ShaderLodLevel { Low, Medium, High };
enum class AntiAliasingLevel { Low, Medium, High };

/// Rates the device and applies the player's graphics level. A value that a setter does not know changes nothing.
class DeviceTool {
public:
    /// The smallest render size, which scripts may change in Service<DesignSize>().
    struct DesignSize {
        int DevWidth = 800;
        int DevHeight = 450;
    };

    /// 1 is high, 2 medium and 3 low.
    static void ApplyGraphicLevel(int level);
    /// Renders at a size between the design size (0) and the native one (1).
    static void ResolutionScale(float lerp);
    /// Applies the chosen size again when the screen has lost it.
    static void KeepResolution();
    /// 100, 200 or 300.
    static void SetShaerLodLevel(int lod);
    /// 1, 2 or 3; only 3 multisamples.
    static void SetAntiAliasing(int level);
    /// Acts only at the high level.
    static void EnableAntiAliasing(bool on);
    /// From 2 on, textures have half their size.
    static void SetTextureQuality(int quality);
    /// 30 frames a second in place of 60.
    static void PowerSaveMode(bool save);

    static engine::Resolution RelResolution() { return engine::Screen::CurrentResolution(); }
    static int RealWidth() { return RelResolution().width; }
    static int RealHeight() { return RelResolution().height; }
    /// The resolution as first seen.
    static engine::Resolution RawResolution();

    static ShaderLodLevel eLodLevel();
    static AntiAliasingLevel eAALevel();
    static DeviceLevel MemoryLevel();
    static bool IsLowAndroidLevel();
    static std::string DeviceModel();
    static std::string GPUName();
    static std::string iOSGeneration() { return "Unknown"; }
};

struct AndroidNativeCode {
    static int GetVersionCode();
};

struct IOSNativeCode {
    /// Nothing on Android.
    static std::optional<std::string> GetBuildNumber();
};

}  // namespace rivod
