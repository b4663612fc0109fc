-- The frame's beat gets a list of listeners whose every lookup loops: the beat's own walk of the list loops, and so
-- would the drop of the listener that the limit stopped.
require("support.halt").check("halt_beat", [[
    UpdateBeat.listeners = setmetatable({}, {__index = function() while true do end end})]],
    "the script ran for more than 2 s")
