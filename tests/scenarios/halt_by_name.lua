-- A component of the client that calls a global function by name on every frame, as the loading panel's does, finds
-- one that never returns. The lookup by name takes a new reference each frame, so no drop of a function could hold
-- it; at the shipped limit the game's scripts are stopped as a whole within two minutes.
require("support.halt").check("halt_by_name", [[
    Runaway = {Update = function() while true do end end}
    HostEngine.SceneObject.New("Runaway"):AddComponent("UI_Loading_Update")]], "the script ran for more than 10 s")
