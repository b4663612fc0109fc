#pragma once

#include <cstdint>
#include <string_view>

namespace rivod {

/// A plain object that the game manager clocks. An error in one of these calls is logged, and the next module runs.
class GameModule {
public:
    virtual ~GameModule() = default;

    virtual void OnStart() {}
    /// Once a frame, after the fixed steps.
    virtual void OnUpdate() {}
    // Once for each 1/60 s of its clock. The step numbers start at 1 and rise by one.
    virtual void OnScaledFixedUpdate(std::uint64_t /*frame*/) {}
    virtual void OnUnscaledFixedUpdate(std::uint64_t /*frame*/) {}
    virtual void OnLateUpdate() {}
    /// When the application quits.
    virtual void Close() {}
};

/// The names of the game manager's modules.
namespace ModuleName {

inline constexpr std::string_view Pool = "PoolModule";
inline constexpr std::string_view Message = "MessageManager";
inline constexpr std::string_view Role = "RoleController";
inline constexpr std::string_view Camera = "CameraModule";
inline constexpr std::string_view Timeline = "TimelineModule";
inline constexpr std::string_view ScalableTimer = "ScalableScriptTimer";
inline constexpr std::string_view NormalTimer = "NormalScriptTimer";

}  // namespace ModuleName

}  // namespace rivod
