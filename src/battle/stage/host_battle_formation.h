#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace rivod {

struct FormationRC {
    int Column = 0;
    int Row = 0;

    bool operator==(const FormationRC&) const = default;
};

/// Where each side's units stand. Slots are numbered from 1, row by row, and column 1 is the front of a row. Nothing
/// clears the positions: a battle overwrites those that it uses.
///
/// Whatever converts an id throws Error while the grid's size is unusable.
class HostBattleFormation {
public:
    /// The most rows, and the most columns.
    static constexpr int kMaxSize = 1024;

    static engine::Vector3 SceneCenter();
    static void SetSceneCenter(engine::Vector3 center);
    static int PlayerForce();
    static void SetPlayerForce(int force);
    /// The usual distance between an attacker and its target.
    static float DefaultDis();
    /// Stored positions stay under the columns and rows that they were stored with.
    static void SetFormationSize(int rows, int columns, float defaultDistance);
    static void SetFormationPos(int force, int slotId, engine::Vector3 position);

    /// The mean of the side's slots; zero without any.
    static engine::Vector3 GetFormationCenterPos(int force);
    // These two throw Error when a position that they need was never stored.
    static engine::Vector3 GetColumnFrontPos(int force, int slotId);
    /// The sum over the stored columns, divided by the grid's column count.
    static engine::Vector3 GetRowCenter(int force, int slotId);

    // Each operation has one list of its own, which its next call overwrites in place: copy what you keep.
    static std::shared_ptr<std::vector<int>> GetSameRowIds(int slotId);
    static std::shared_ptr<std::vector<int>> GetSameColIds(int slotId);
    static FormationRC FormationIDToRC(int slotId);
    static int RCToFormationID(FormationRC slot);
};

}  // namespace rivod
