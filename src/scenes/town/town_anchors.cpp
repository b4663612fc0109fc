/*
 * Maps the town's anchor numbers to names and to scene nodes. The name table and the enumerators
 * run in step, so a number is an index into both kNames and the anchor array. Collect uses the
 * name and the folder of each number to look up its node below the root and keeps the result, and
 * Find and PositionOf read only what the last Collect stored. Before the first Collect they find
 * nothing.
 */
#include "scenes/town/town_anchors.h"

#include <algorithm>

namespace rivod {
namespace {

// Entry i names enumerator i, so a new enumerator needs its name at the same place here.
constexpr std::string_view kNames[] = {"None",
                                       "PF_Born",
                                       "PF_Start",
                                       "PF_Home",
                                       "PF_Arena",
                                       "PF_RankList",
                                       "PF_BossDoor",
                                       "PF_Island",
                                       "PF_Statue",
                                       "PF_EndlessCity",
                                       "PF_AirShip",
                                       "PF_SpecialAmuse",
                                       "PF_Institute",
                                       "PF_Businessman",
                                       "PF_AwakeWay",
                                       "AF_Arena",
                                       "AF_RankList",
                                       "AF_BossDoor",
                                       "AF_Island",
                                       "AF_EndlessCity",
                                       "AF_AirShip",
                                       "Npc_1",
                                       "Npc_2",
                                       "Npc_3",
                                       "Npc_4",
                                       "Npc_5",
                                       "Other_Door",
                                       "Other_Born0",
                                       "Other_BornPet",
                                       "Other_StatueAnchor",
                                       "SceneFuncObj_Num"};
constexpr int kCount = static_cast<int>(SceneObjEnum::SceneFuncObj_Num);
// Compares lengths only: 30 anchors, None included, plus the name of the count make 31. Two
// swapped names would still compile.
static_assert(std::size(kNames) == kCount + 1);

// Relies on the enumerators lying in blocks, PF, AF, Npc and Other in that order. Npc_3 is 23,
// which is past AF_AirShip (20) and before Other_Door (26), so it gives "Npc_root".
std::string FolderOf(SceneObjEnum type) {
    if (type < SceneObjEnum::AF_Arena) return "PF_root";
    if (type < SceneObjEnum::Npc_1) return "AF_root";
    return type < SceneObjEnum::Other_Door ? "Npc_root" : "Other_root";
}

}  // namespace

std::string SceneObjName(SceneObjEnum type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= kCount ? std::string(kNames[value]) : std::to_string(value);
}

std::optional<SceneObjEnum> SceneObjOfName(std::string_view name) {
    // The search starts after "None" and ends before the count's name, so neither is found.
    // "Npc_3" is found at offset 23, which is its value.
    const auto found = std::find(kNames + 1, kNames + kCount, name);
    return found == kNames + kCount ? std::nullopt : std::optional(static_cast<SceneObjEnum>(found - kNames));
}

void TownAnchors::Collect(engine::Handle<engine::Transform> root) {
    for (int value = 0; value < kCount; ++value) {
        const auto type = static_cast<SceneObjEnum>(value);
        // Writes every slot, so a second call replaces all earlier anchors, and an empty root
        // clears them.
        m_anchors[value] = root ? root->Find(FolderOf(type) + "/" + SceneObjName(type)) : nullptr;
    }
}

TownAnchors::Anchor TownAnchors::Find(SceneObjEnum type) const {
    const int value = static_cast<int>(type);
    // The bound is stricter than in SceneObjName, because the array has no slot for the count.
    return value >= 0 && value < kCount ? m_anchors[value] : nullptr;
}

engine::Vector3 TownAnchors::PositionOf(SceneObjEnum type) const {
    const Anchor anchor = Find(type);
    return anchor ? anchor->Position() : engine::Vector3();
}

}  // namespace rivod
