-- The town's frame time, drawn at the sample's screen size at real speed, and the client's peak memory after a walk
-- through its busiest places. Prints rows of the benchmarks' table.
package.path = package.path .. ";" .. debug.getinfo(1, "S").source:sub(2):gsub("bench/scenarios/[^/]*$", "tests/scenarios/?.lua")
local game = require "support.game"

local FRAMES = 600

local function peakMemory()
    for line in io.lines("/proc/self/status") do
        local kilobytes = line:match("^VmHWM:%s*(%d+)")
        if kilobytes then return tonumber(kilobytes) / 1024 end
    end
end

game.start()
drive.frames(120)
drive.eval("HostEngine.Time.targetFrameRate = -1")
local start = drive.eval("return HostEngine.Time.realtimeSinceStartup")
drive.frames(FRAMES)
local seconds = drive.eval("return HostEngine.Time.realtimeSinceStartup") - start

game.demo("Battle")
game.waitForScene()
drive.frames(300)
game.closeDemo()
game.waitForTown()

print(("| the town's frame, drawn at 1334 x 750 | %.2f ms |  |  |  |"):format(seconds / FRAMES * 1000))
print(("| the client's peak memory, town and battle | %.0f MB |  |  |  |"):format(peakMemory()))
