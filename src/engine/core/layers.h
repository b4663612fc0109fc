#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rivod::engine {

inline constexpr std::string_view kUntagged = "Untagged";
inline constexpr std::string_view kMainCameraTag = "MainCamera";

/// The names of the 32 layers. The content's project file adds to the built-in ones.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRays = 2;
    static constexpr int kUI = 5;

    Layers();

    static void Define(int layer, std::string name);
    /// -1 for an unknown name.
    static int FromName(std::string_view name);
    /// Empty for a layer without one.
    static std::string NameOf(int layer);

private:
    std::array<std::string, kCount> m_names;
};

/// A set of layers. In content it is a number, "Everything" or a list of names.
struct LayerMask {
    int bits = 0;

    static constexpr LayerMask Everything() { return {-1}; }
    /// Empty for a number outside the layers, such as the -1 of an unknown name.
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < Layers::kCount ? static_cast<int>(1u << layer) : 0};
    }
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace rivod::engine
