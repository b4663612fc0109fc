#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace rivod {

/// On each skinned part of a model that looks different while it evolves.
class EvolutionMaterial : public engine::Component {
public:
    static void Describe(engine::Fields<EvolutionMaterial>& fields);

    std::shared_ptr<engine::Material> Normal;
    std::shared_ptr<engine::Material> Evolution;
};

}  // namespace rivod
