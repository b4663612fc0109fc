-- Lets a coroutine wait on the engine. Each wait is a routine of the host component, which resumes the coroutine.
local helpers = ...
local host, startWait, stopWait, logError = helpers.waitHost, helpers.StartWait, helpers.StopWait, helpers.LogError
local running, resume, yield, status = coroutine.running, coroutine.resume, coroutine.yield, coroutine.status

local waiting = setmetatable({}, {__mode = "k"})
local stopped = setmetatable({}, {__mode = "k"})

-- Every nested resume takes C stack, and LuaJIT sets no limit of its own. A coroutine's depth is that of the one that
-- resumes it, plus one: a count kept up and down would stay up for good once the time limit stopped a call between
-- the two.
local MAX_DEPTH = 200
local depths = setmetatable({}, {__mode = "k"})

local function run(thread, ...)
    local depth = (depths[running()] or 0) + 1
    if depth > MAX_DEPTH then error("stack overflow: coroutines nest too deeply", 3) end
    depths[thread] = depth
    local ok, message = resume(thread, ...)
    if not ok then logError(debug.traceback(thread, tostring(message))) end
end

local function wait(kind, subject)
    local thread, isMain = running()
    if not thread or isMain then error("only a coroutine can wait", 3) end
    if not stopped[thread] then
        waiting[thread] = startWait(host, kind, subject, function()
            waiting[thread] = nil
            run(thread)
        end)
    end
    yield()
    -- Someone else may have resumed it early.
    if waiting[thread] then stopWait(host, waiting[thread]) end
    waiting[thread] = nil
end

function WaitForSeconds(seconds) wait("seconds", seconds) end
function WaitForFixedUpdate() wait("physics step") end
function WaitForEndOfFrame() wait("end of frame") end

-- Waits for a request, a load, a routine or another coroutine; for anything else, or nothing, one frame.
function Yield(subject)
    repeat
        wait("subject", subject)
    until type(subject) ~= "thread" or stopped[subject] or status(subject) == "dead"
end

function StartCoroutine(func, ...)
    local thread = coroutine.create(func)
    run(thread, ...)
    return thread
end

-- A coroutine that is running ends at its next wait.
function StopCoroutine(thread)
    if thread == nil then return end
    if type(thread) ~= "thread" then error("thread expected, got " .. type(thread), 2) end
    stopped[thread] = true
    if waiting[thread] then stopWait(host, waiting[thread]) end
    waiting[thread] = nil
end
