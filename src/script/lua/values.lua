-- Vectors, quaternions, colours and rectangles are plain tables, and their arithmetic is written here, so that the
-- compiler can keep temporaries out of the heap. Their other members come from the engine's bindings.
local helpers = ...

-- In these templates <...> stands for a list that has the text once for each field, with $ as the field's name.
local COMMON = [[
local class, meta = ...
local setmetatable, type = setmetatable, type
local function new(<$>) return setmetatable({<$ = $>}, meta) end
function class.New(<$>) return new(<$ or DEFAULT_$>) end
function class:Clone() return new(<self.$>) end
function class:Get() return <self.$> end
function class:Set(<$>) <self.$> = <$ or DEFAULT_$> end
function meta.__eq(a, b) return class.Equals(a, b) end
function meta.__tostring(self) return class.ToString(self) end
]]

local ARITHMETIC = [[
function meta.__add(a, b) return new(<a.$ + b.$>) end
function meta.__sub(a, b) return new(<a.$ - b.$>) end
function meta.__unm(a) return new(<-a.$>) end
function meta.__div(a, s) return new(<a.$ / s>) end
function meta.__mul(a, b)
    if type(b) == "number" then return new(<a.$ * b>) end
    if type(a) == "number" then return new(<b.$ * a>) end
    return new(<a.$ * b.$>)
end
]]

local ROTATION = [[
function meta.__mul(a, b) return class.Multiply(a, b) end
]]

local function define(name, fields, operators, defaults)
    local source = (COMMON .. operators):gsub("<(.-)>", function(text)
        local list = {}
        for i, field in ipairs(fields) do
            list[i] = text:gsub("DEFAULT_%$", defaults and defaults[field] or 0):gsub("%$", field)
        end
        return table.concat(list, ", ")
    end)
    assert(loadstring(source, "=[" .. name .. "]"))(HostEngine[name], helpers.metatables[name])
end

define("Vector2", {"x", "y"}, ARITHMETIC)
define("Vector3", {"x", "y", "z"}, ARITHMETIC)
define("Vector4", {"x", "y", "z", "w"}, ARITHMETIC)
define("Quaternion", {"x", "y", "z", "w"}, ROTATION, {w = 1})
define("Color", {"r", "g", "b", "a"}, ARITHMETIC, {a = 1})
define("Color32", {"r", "g", "b", "a"}, "", {a = 255})
define("Rect", {"x", "y", "width", "height"}, "")
