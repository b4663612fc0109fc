-- A listener of the frame's beat starts tweens by the thousand, up to a very large number, each of which calls a
-- function of its own on every frame that takes a millisecond and returns: no call comes near the limit, but the calls
-- of one frame together pass it on every frame once there are enough of them. Each such frame counts as one stop.
require("support.halt").check("halt_frame", [[
    local clock, started = os.clock, 0
    local function little() local start = clock() while clock() - start < 0.001 do end end
    UpdateBeat:Add(function()
        for i = 1, 2000 do
            if started >= 200000 then return end
            started = started + 1
            Tween.Easing.ActionTask.Every(0, 0.001, function() little() end)
        end
    end)]], "the script ran for more than 2 s")
