#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/json.h"
#include "base/strings.h"

namespace rivod {

class ConfigTable;

/// One row, seen in place: it and what it gives are good only while its table lives unchanged.
/// A value of another kind than the one asked for throws Error.
class ConfigRow {
public:
    bool Contains(std::string_view column) const;
    /// Null when the column is absent.
    const base::Json& Item(std::string_view column) const;
    const base::Json& operator[](std::string_view column) const { return Item(column); }

    /// A text; empty when the column is absent or null.
    const std::string& Get(std::string_view column) const;
    /// 0 when absent or null. Fractions round half to even, and booleans and decimal texts convert.
    int GetInt(std::string_view column) const;
    /// Logs, and gives null, when the column is absent or null.
    const base::Json::Array* GetList(std::string_view column) const;

private:
    friend class ConfigTable;

    const ConfigTable* m_table = nullptr;
    int m_index = 0;
};

/// A table of static game data: a JSON object of columns, among them "id". Lookups neither scan nor allocate.
/// Reaching an id that is no integer, or a row past the end of a short column, throws Error.
class ConfigTable {
public:
    static constexpr std::string_view IdKey = "id";

    class Iterator {
    public:
        Iterator(const ConfigTable& table, int index) : m_table(&table), m_index(index) {}

        ConfigRow operator*() const { return m_table->RowAt(m_index); }
        void operator++() { ++m_index; }
        bool operator==(const Iterator&) const = default;

    private:
        const ConfigTable* m_table;
        int m_index;
    };

    /// Takes an object of arrays, or throws Error. Without an "id" column it logs, gives false and has no rows.
    bool ResetData(base::Json columns);

    int Count() const { return m_count; }
    /// Of the last row with that id; -1 when there is none.
    int IndexOf(int id) const;
    /// 0 for an index outside the rows.
    int GetId(int index) const;

    /// The table's one shared row, turned to the last row with that id; null when there is none.
    const ConfigRow* UseRow(int id);
    const ConfigRow& UseRowByIndex(int index);

    /// A copy of the FIRST row with that id, as an object.
    std::optional<base::Json> GetRow(int id) const;
    base::Json GetRowByIndex(int index) const;

    // The rows in order: `for (const ConfigRow& row : table)`.
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_count}; }

private:
    friend class ConfigRow;

    struct Rows {
        int first;
        int last;
    };

    ConfigRow RowAt(int index) const;
    const base::Json::Array* Column(std::string_view name) const;
    void IndexIds(const base::Json::Array& ids);

    base::Json::Object m_columns;
    base::StringMap<std::size_t> m_columnIndex;
    std::unordered_map<std::int64_t, Rows> m_rowsById;
    /// The first and last id that is no integer.
    std::optional<Rows> m_badIds;
    int m_count = 0;
    /// How many rows have a value in every column.
    int m_completeRows = 0;
    ConfigRow m_row;
};

}  // namespace rivod
