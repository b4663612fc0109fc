-- The same component calls a module whose every field lookup loops, inside the machine's own helper that finds a
-- global by its dotted name, which is never dropped.
require("support.halt").check("halt_global", [[
    Runaway = setmetatable({}, {__index = function() while true do end end})
    HostEngine.SceneObject.New("Runaway"):AddComponent("UI_Loading_Update")]], "the script ran for more than 2 s")
