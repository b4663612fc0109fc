-- Delayed calls on the host's logic frames.
Timers = {}

-- By clock (true is the scaled one), then by time point.
local waiting = {[false] = {}, [true] = {}}

LuaHelper.RegesiterTimerCallBack(function(point, scaled)
    local calls = waiting[scaled][point]
    waiting[scaled][point] = nil
    for _, call in ipairs(calls or {}) do call() end
end)

--- Calls after that many seconds; with `scaled`, of the clock that follows the time scale.
function Timers.After(seconds, call, scaled)
    local frames = math.max(math.floor(seconds / HostFramework.GameManager.LoicFrameTime + 0.5), 1)
    local point = (scaled and LuaHelper.RegisterScalableTimePoint or LuaHelper.RegisterNormalTimePoint)(frames)
    local points = waiting[scaled == true]
    points[point] = points[point] or {}
    table.insert(points[point], call)
end
