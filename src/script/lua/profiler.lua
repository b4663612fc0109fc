-- The sampling profiler: the library ScriptProfiler, and over it the module HostEngine.Profiler, which logs a report.
local helpers = ...
local sampler = require("jit.profile")

local INTERVAL_MS, REPORT_LINES = 1, 30
local counts, total, running = {}, 0, false

local function sample(thread, samples)
    local place = sampler.dumpstack(thread, "pF", 1)
    counts[place], total = (counts[place] or 0) + samples, total + samples
end

local Profiler = {}
ScriptProfiler = Profiler

function Profiler.IsRunning() return running end

-- Forgets the samples of an earlier run.
function Profiler.Start()
    if running then return end
    counts, total, running = {}, 0, true
    sampler.start("fi" .. INTERVAL_MS, sample)
end

function Profiler.Stop()
    if running then sampler.stop() end
    running = false
end

-- The functions in which most samples fell, one a line.
function Profiler.Report()
    local places = {}
    for place in pairs(counts) do places[#places + 1] = place end
    table.sort(places, function(a, b) return counts[a] > counts[b] end)
    local lines = {("Script profile: %d samples"):format(total)}
    for i = 1, math.min(#places, REPORT_LINES) do
        lines[i + 1] = ("%5.1f%%  %s"):format(100 * counts[places[i]] / total, places[i])
    end
    return table.concat(lines, "\n")
end

package.preload["HostEngine.Profiler"] = function()
    return {
        start = Profiler.Start,
        stop = function()
            Profiler.Stop()
            helpers.Log(Profiler.Report())
        end,
    }
end
