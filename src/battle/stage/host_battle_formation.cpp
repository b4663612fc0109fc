/*
 * Maps slot ids to columns and rows and keeps a position for each slot that a side has stored.
 * FormationIDToRC and RCToFormationID do the arithmetic from the current column count, and the
 * other id operations build on them. Positions are kept by column and row and not by id, so the
 * grid's size should be set before positions are stored or asked for. The state is one Grid,
 * shared by all callers.
 */
#include "battle/stage/host_battle_formation.h"

#include <map>
#include <memory>

#include "base/error.h"
#include "base/numbers.h"
#include "engine/core/runtime.h"

namespace rivod {
namespace {

using engine::Vector3;

struct Grid {
    using Column = std::map<int, Vector3>;
    using Side = std::map<int, Column>;

    // Keyed by force, then column, then row. The front column is thus one lookup, and a row's
    // centre takes one value from each column.
    std::map<int, Side> sides;
    int rows = 2;
    int columns = 2;
    int playerForce = 0;
    float defaultDistance = 0;
    Vector3 sceneCenter;
    // What the two id operations last gave.
    std::shared_ptr<std::vector<int>> sameRow = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<int>> sameColumn = std::make_shared<std::vector<int>>();
};

Grid& TheGrid() {
    return engine::Service<Grid>();
}

// Sizes are tested when they are used and not when they are set. The lower limit differs: 0
// columns would mean a division by zero, while 0 rows only gives an empty list.
int Checked(int count, int least, std::string_view what) {
    if (count < least || count > HostBattleFormation::kMaxSize) {
        throw base::Error("a formation can't have {0} {1}", count, what);
    }
    return count;
}

int ColumnCount() {
    return Checked(TheGrid().columns, 1, "columns");
}

template <class Value>
const Value& Stored(const std::map<int, Value>& values, int key, std::string_view what) {
    const auto found = values.find(key);
    if (found == values.end()) throw base::Error("the formation has no position for {0} {1}", what, key);
    return found->second;
}

}  // namespace

Vector3 HostBattleFormation::SceneCenter() {
    return TheGrid().sceneCenter;
}

void HostBattleFormation::SetSceneCenter(Vector3 center) {
    TheGrid().sceneCenter = center;
}

int HostBattleFormation::PlayerForce() {
    return TheGrid().playerForce;
}

void HostBattleFormation::SetPlayerForce(int force) {
    TheGrid().playerForce = force;
}

float HostBattleFormation::DefaultDis() {
    return TheGrid().defaultDistance;
}

// A new column count changes what an id means: slot 3 is column 1 of row 2 with two columns, but
// column 3 of row 1 with three.
void HostBattleFormation::SetFormationSize(int rows, int columns, float defaultDistance) {
    Grid& grid = TheGrid();
    grid.rows = rows;
    grid.columns = columns;
    grid.defaultDistance = defaultDistance;
}

void HostBattleFormation::SetFormationPos(int force, int slotId, Vector3 position) {
    // Converted first, so an unusable grid size throws before an empty side or column has been
    // added to the maps.
    const FormationRC slot = FormationIDToRC(slotId);
    TheGrid().sides[force][slot.Column][slot.Row] = position;
}

Vector3 HostBattleFormation::GetFormationCenterPos(int force) {
    const auto side = TheGrid().sides.find(force);
    if (side == TheGrid().sides.end()) return {};
    Vector3 sum;
    float count = 0;
    for (const auto& column : side->second) {
        for (const auto& slot : column.second) {
            sum += slot.second;
            ++count;
        }
    }
    // The count can't be 0 here, because a side comes into being only together with its first
    // position.
    return sum / count;
}

Vector3 HostBattleFormation::GetColumnFrontPos(int force, int slotId) {
    const Grid::Side& side = Stored(TheGrid().sides, force, "force");
    return Stored(Stored(side, 1, "column"), FormationIDToRC(slotId).Row, "row");
}

Vector3 HostBattleFormation::GetRowCenter(int force, int slotId) {
    const int row = FormationIDToRC(slotId).Row;
    Vector3 sum;
    // Each stored column of the side needs a position in this row; a single gap throws instead of
    // shifting the centre.
    for (const auto& column : Stored(TheGrid().sides, force, "force")) sum += Stored(column.second, row, "row");
    return sum / static_cast<float>(ColumnCount());
}

std::shared_ptr<std::vector<int>> HostBattleFormation::GetSameRowIds(int slotId) {
    const int row = FormationIDToRC(slotId).Row;
    std::vector<int> ids;
    // With three columns, slot 5 lies in row 2, which gives 4, 5 and 6. The ids are gathered in a
    // local list, so a throw leaves the shared one as it was.
    for (int column = 1; column <= ColumnCount(); ++column) ids.push_back(RCToFormationID({column, row}));
    *TheGrid().sameRow = std::move(ids);
    return TheGrid().sameRow;
}

std::shared_ptr<std::vector<int>> HostBattleFormation::GetSameColIds(int slotId) {
    const int column = FormationIDToRC(slotId).Column;
    const int rows = Checked(TheGrid().rows, 0, "rows");
    std::vector<int> ids;
    // With three columns and two rows, slot 5 lies in column 2, which gives 2 and 5.
    for (int row = 1; row <= rows; ++row) ids.push_back(RCToFormationID({column, row}));
    *TheGrid().sameColumn = std::move(ids);
    return TheGrid().sameColumn;
}

FormationRC HostBattleFormation::FormationIDToRC(int slotId) {
    const int columns = ColumnCount();
    // The last column leaves no remainder. With two columns, slot 4 gives remainder 0, so column
    // 2, and 4 / 2 is row 2; slot 5 gives column 1, and 2.5 rounds up to row 3.
    const int remainder = slotId % columns;
    return {remainder == 0 ? columns : remainder,
            engine::CeilToInt(static_cast<float>(slotId) / static_cast<float>(columns))};
}

int HostBattleFormation::RCToFormationID(FormationRC slot) {
    // The inverse: column 2 of row 2 with two columns is 2 + 1 * 2 = 4. The 1.0 makes the sum a
    // double, so a huge row can't overflow an int before Saturate limits the result.
    return base::Saturate<int>(slot.Column + (slot.Row - 1.0) * ColumnCount());
}

}  // namespace rivod
