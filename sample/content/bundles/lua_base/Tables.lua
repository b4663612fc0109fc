-- The game's tables, by row.
Tables = {}

local cjson = require "cjson"
local loaded = {}

--- A row of a table such as "normal/Unit", by its id; nil when there is none.
function Tables.Row(name, id)
    if not loaded[name] then
        local columns, rows = cjson.decode(HostFramework.ResourceManager.LoadMultiVersionConfig(name)), {}
        for index, rowId in ipairs(columns.id) do
            rows[rowId] = {}
            for column, values in pairs(columns) do rows[rowId][column] = values[index] end
        end
        loaded[name] = rows
    end
    return loaded[name][id]
end
