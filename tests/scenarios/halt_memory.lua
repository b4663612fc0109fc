-- A listener of the frame's beat keeps what it makes and grows the process to the memory ceiling on every frame: each
-- call is refused quickly, but the game's scripts hold the process there, so the client stops calling them as a whole
-- and lets go of what they held.
require("support.halt").check("halt_memory", [[
    hoard = {}
    UpdateBeat:Add(function() while true do hoard[#hoard + 1] = ("m"):rep(2^20) .. #hoard end end)]],
    "they kept the process past its memory ceiling")
