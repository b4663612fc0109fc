#pragma once

#include "engine/assets/bundle.h"
#include "engine/assets/packer.h"
#include "engine/assets/template.h"

namespace rivod::test {

/// Packs sources, given by paths such as "builtin/Logo.template" or "bundles/ui/Panel.template", and opens every
/// bundle, the built-in one included. For a package on disk, see engine::PackedContent and engine::WriteFiles.
inline std::map<std::string, std::shared_ptr<engine::Bundle>> OpenContent(const engine::FileMap& sources) {
    const engine::PackedContent packed(sources);
    std::map<std::string, std::shared_ptr<engine::Bundle>> bundles;
    bundles["builtin"] = engine::Bundle::FromMemory(packed.Builtin());
    for (const auto& [name, bytes] : packed.Bundles()) bundles[name] = engine::Bundle::FromMemory(bytes);
    return bundles;
}

/// Builds a live tree of a template's JSON text. It keeps its name.
inline engine::Handle<engine::SceneObject> Spawn(std::string_view json, engine::Handle<engine::Transform> parent = {}) {
    const auto original = engine::ParseTemplate(json);
    const auto copy = engine::Instantiate(original->Root(), parent);
    if (copy) copy->SetName(original->Root()->Name());
    return copy;
}

}  // namespace rivod::test
