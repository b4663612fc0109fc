#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/core/transform.h"

namespace rivod {

/// The town's anchors: points of interest, areas, NPC spots and others. Scripts use the numbers.
enum class SceneObjEnum {
    None,
    PF_Born,
    PF_Start,
    PF_Home,
    PF_Arena,
    PF_RankList,
    PF_BossDoor,
    PF_Island,
    PF_Statue,
    PF_EndlessCity,
    PF_AirShip,
    PF_SpecialAmuse,
    PF_Institute,
    PF_Businessman,
    PF_AwakeWay,
    AF_Arena,
    AF_RankList,
    AF_BossDoor,
    AF_Island,
    AF_EndlessCity,
    AF_AirShip,
    Npc_1,
    Npc_2,
    Npc_3,
    Npc_4,
    Npc_5,
    Other_Door,
    Other_Born0,
    Other_BornPet,
    Other_StatueAnchor,
    SceneFuncObj_Num
};

/// The enumerator's name; for any other value, its number.
std::string SceneObjName(SceneObjEnum type);
/// Exact, and never None or the count.
std::optional<SceneObjEnum> SceneObjOfName(std::string_view name);

/// The anchors that a town has. Each lies in the folder of its kind: "PF_root/PF_Born", "Npc_root/Npc_1".
class TownAnchors {
public:
    using Anchor = engine::Handle<engine::Transform>;

    void Collect(engine::Handle<engine::Transform> root);

    /// Empty for one that the town lacks, and for a value that names none.
    Anchor Find(SceneObjEnum type) const;
    /// The origin for one that the town lacks.
    engine::Vector3 PositionOf(SceneObjEnum type) const;
    /// With an empty entry for each that the town lacks.
    std::span<const Anchor> All() const { return m_anchors; }

private:
    std::array<Anchor, static_cast<int>(SceneObjEnum::SceneFuncObj_Num)> m_anchors;
};

}  // namespace rivod
