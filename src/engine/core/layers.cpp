/*
 * Keeps the layers' names in the shared Layers service, where a name's index is its layer's
 * number, and builds masks from names by looking each one up.
 */
#include "engine/core/layers.h"

#include "base/error.h"
#include "engine/core/runtime.h"

namespace rivod::engine {

Layers::Layers() {
    m_names[kDefault] = "Default";
    m_names[kIgnoreRays] = "IgnoreRays";
    m_names[kUI] = "UI";
}

void Layers::Define(int layer, std::string name) {
    base::At(Service<Layers>().m_names, layer) = std::move(name);
}

int Layers::FromName(std::string_view name) {
    const auto& names = Service<Layers>().m_names;
    const auto found = std::ranges::find(names, name);
    // An empty name would otherwise match the first unnamed layer, such as 1.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::NameOf(int layer) {
    return layer >= 0 && layer < kCount ? Service<Layers>().m_names[layer] : std::string();
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name adds no bit: "UI" with an undefined name gives 1 << 5, or 32.
    for (const std::string_view name : names) mask = mask | Of(Layers::FromName(name));
    return mask;
}

}  // namespace rivod::engine
