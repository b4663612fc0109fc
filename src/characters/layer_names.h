/*
 * Names the layers once, as compile-time constants that many sources can include without clashing
 * definitions.
 */
#pragma once

#include <string_view>

/// The layers that content must provide for characters.
namespace rivod::LayerName {

inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view UI2 = "UI2";
inline constexpr std::string_view UIRT = "UIRT";
// The constant's name and its text differ here, so use the constant and do not retype its name.
inline constexpr std::string_view Bubble = "Bubble3DUI";
inline constexpr std::string_view Character = "Character";
inline constexpr std::string_view ShadowCaster = "ShadowCaster";
inline constexpr std::string_view EffectSkill = "EffectSkill";
inline constexpr std::string_view SceneObstacle = "SceneObstacle";

}  // namespace rivod::LayerName
