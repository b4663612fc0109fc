-- A count-down timer of the interface whose progress callback, as it runs, puts a fresh copy of itself in its place,
-- and then never returns.
require("support.halt").check("halt_timer", [[
    local timer = HostEngine.SceneObject.New("Runaway"):AddComponent("CountDownTimer")
    local function fresh() return function() timer.OnTimerProgressUpdated = fresh() while true do end end end
    timer.OnTimerProgressUpdated = fresh()
    timer:StartTimer(3600)]], "the script ran for more than 2 s")
