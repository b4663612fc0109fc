-- A listener of the frame's beat that, as it runs, first adds a fresh copy of itself, and then never returns: each
-- copy is a new function, which the drop of the one before never reaches.
require("support.halt").check("halt_readd", [[
    local function fresh() return function() UpdateBeat:Add(fresh()) while true do end end end
    UpdateBeat:Add(fresh())]], "the script ran for more than 2 s")
