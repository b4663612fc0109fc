-- A listener of the frame's beat runs 8 s of every frame by the wall clock and returns, under the 10 s limit of the
-- calls of a frame: no call is ever stopped, but the client's frames stay slow, and its watch of them stops the
-- scripts as a whole.
require("support.halt").check("halt_slow_frames", [[
    local now = require("socket.core").gettime
    UpdateBeat:Add(function()
        local start = now()
        while now() - start < 8 do end
    end)]], "the client's frames took longer than 1 s each for")
