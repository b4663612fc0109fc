/*
 * Keeps a table as columns and answers lookups through two maps, from column name to position and
 * from id to the first and last row that carry it. ResetData fills both and must run before there
 * are rows. A row is only a table pointer and an index, so a read goes from the row to the column
 * and then to the value. Bad ids and short columns pass the load and throw when a lookup or a walk
 * reaches them.
 */
#include "framework/config/config_table.h"

#include "base/error.h"
#include "base/log.h"
#include "framework/config/json_manager.h"

namespace rivod {

using base::Json;

bool ConfigRow::Contains(std::string_view column) const {
    return m_table->Column(column) != nullptr;
}

const Json& ConfigRow::Item(std::string_view column) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Json kAbsent;
    const Json::Array* values = m_table->Column(column);
    return values ? base::At(*values, m_index) : kAbsent;
}

const std::string& ConfigRow::Get(std::string_view column) const {
    static const std::string kAbsent;
    const Json& value = Item(column);
    return value.IsNull() ? kAbsent : value.AsString();
}

int ConfigRow::GetInt(std::string_view column) const {
    return Json(JsonManager::ToInteger(Item(column))).AsInt();
}

const Json::Array* ConfigRow::GetList(std::string_view column) const {
    const Json& value = Item(column);
    if (!value.IsNull()) return &value.AsArray();
    base::LogError("{0} Can't convert to array.", column);
    return nullptr;
}

bool ConfigTable::ResetData(Json columns) {
    // The columns are checked before any member changes, so an Error here leaves the former table
    // whole.
    for (const auto& [name, values] : columns.AsObject()) {
        if (!values.IsArray()) throw base::Error("the column {0} is no array", name);
    }
    *this = {};
    m_columns = std::move(columns.AsObject());
    for (std::size_t i = 0; i < m_columns.size(); ++i) m_columnIndex[m_columns[i].first] = i;

    const Json::Array* ids = Column(IdKey);
    if (!ids) {
        base::LogError("数据表中没有id列！！");
        // Both counts are still 0 at this point, so a walk over the table ends at once although
        // the columns are kept.
        return false;
    }
    // The ids set the count, and the shortest column sets how far RowAt goes. With 5 ids and a
    // column of 3 values, Count() is 5 and a walk throws on reaching row 3.
    m_count = m_completeRows = static_cast<int>(ids->size());
    for (const auto& column : m_columns) {
        m_completeRows = std::min(m_completeRows, static_cast<int>(column.second.AsArray().size()));
    }
    IndexIds(*ids);
    return true;
}

void ConfigTable::IndexIds(const Json::Array& ids) {
    m_rowsById.reserve(ids.size());
    for (int row = 0; row < m_count; ++row) {
        if (ids[row].IsInteger()) {
            // try_emplace leaves an existing entry alone, so `first` stays while `last` moves on:
            // an id in rows 2 and 5 ends as {2, 5}.
            m_rowsById.try_emplace(ids[row].AsInt64(), Rows{row, row}).first->second.last = row;
        } else {
            m_badIds = Rows{m_badIds ? m_badIds->first : row, row};
        }
    }
}

int ConfigTable::IndexOf(int id) const {
    const auto found = m_rowsById.find(id);
    const int index = found == m_rowsById.end() ? -1 : found->second.last;
    // Acts like a scan from the end that stops at the match. With the match in row 4, a bad id in
    // row 6 throws and one in row 2 does not; with no match the index is -1, so any bad id throws.
    if (m_badIds && m_badIds->last > index) throw base::Error("the id of row {0} is no integer", m_badIds->last);
    return index;
}

int ConfigTable::GetId(int index) const {
    return index >= 0 && index < m_count ? Json(JsonManager::ToInteger((*Column(IdKey))[index])).AsInt() : 0;
}

const ConfigRow* ConfigTable::UseRow(int id) {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &UseRowByIndex(index);
}

const ConfigRow& ConfigTable::UseRowByIndex(int index) {
    // Overwrites the shared row, so a reference kept from an earlier call now shows this row too.
    return m_row = RowAt(index);
}

std::optional<Json> ConfigTable::GetRow(int id) const {
    const auto found = m_rowsById.find(id);
    const int index = found == m_rowsById.end() ? m_count : found->second.first;
    // The mirror of IndexOf, as a scan from the front: only a bad id before the first match
    // throws. With no match the index is m_count, so any bad id does.
    if (m_badIds && m_badIds->first < index) throw base::Error("the id of row {0} is no integer", m_badIds->first);
    if (index == m_count) return std::nullopt;
    return GetRowByIndex(index);
}

Json ConfigTable::GetRowByIndex(int index) const {
    Json::Object row;
    for (const auto& [name, values] : m_columns) row.emplace_back(name, base::At(values.AsArray(), index));
    return row;
}

ConfigRow ConfigTable::RowAt(int index) const {
    if (index < 0 || index >= m_completeRows) {
        throw base::Error("row {0} is out of range: the shortest column has {1} values", index, m_completeRows);
    }
    ConfigRow row;
    row.m_table = this;
    row.m_index = index;
    return row;
}

const Json::Array* ConfigTable::Column(std::string_view name) const {
    const auto found = m_columnIndex.find(name);
    return found == m_columnIndex.end() ? nullptr : &m_columns[found->second].second.AsArray();
}

}  // namespace rivod
