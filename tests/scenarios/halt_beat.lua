-- The frame's beat gets a list of listeners whose every lookup loops: the beat's own walk of the list loops, and so
-- would the drop of the listener that the limit stopped.
require("support.halt").check("halt_beat", [[
    UpdateBeat.listeners = setmetatable({}, {__index = function() while true do end end})
    -- Time stopped too, which the client's box must not need.
    HostEngine.Time.timeScale = 0]],
    "the script ran for more than 2 s")
