-- The same on the two other beats at once, each listener adding a fresh copy of itself to its own beat.
require("support.halt").check("halt_other_beats", [[
    local function fresh(beat) return function() beat:Add(fresh(beat)) while true do end end end
    LateUpdateBeat:Add(fresh(LateUpdateBeat))
    FixedUpdateBeat:Add(fresh(FixedUpdateBeat))]], "the script ran for more than 2 s")
