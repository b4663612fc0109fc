#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/render/property_block.h"

namespace rivod::engine {

/// One value of one component that tracks can drive, as up to four numbers.
struct AnimatedProperty {
    static constexpr std::string_view kPosition = "position";
    static constexpr std::string_view kRotation = "rotation";
    /// The rotation again, for tracks whose keys are angles and may turn further than half round.
    static constexpr std::string_view kEulerAngles = "eulerAngles";
    static constexpr std::string_view kScale = "scale";
    static constexpr std::string_view kActive = "active";

    static bool IsKnown(std::string_view name);
    /// Without a component when the object has nothing of that name.
    static AnimatedProperty Find(const SceneObject& object, std::string_view name);

    bool operator==(const AnimatedProperty&) const = default;

    Handle<Component> component;
    /// For a property of the component's material.
    PropertyId shaderProperty = "";
    Vector4 (*get)(Component&, PropertyId) = nullptr;
    void (*set)(Component&, PropertyId, Vector4) = nullptr;
    bool isRotation = false;
};

}  // namespace rivod::engine
