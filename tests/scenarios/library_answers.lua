-- Honest scripts from the file server call the library functions that the client checks or stands in for, and must
-- get the library's own answers: its error texts with the caller's place and the function's name, tracebacks with
-- every frame, inserts at any position that the library reaches at once, and coroutines' values as they are. A
-- position that the library would take billions of moves to reach is still refused at once. The game then logs in and
-- reaches the town in the same client.
local game = require "support.game"
game.waitForScripts()

-- Each case runs as the chunk "eval" in the client and gives what it returned or raised, as text; a traceback ends at
-- the call of the chunk.
local function answer(code)
    return drive.eval(([[
        local chunk = assert(loadstring(%q, "=eval"))
        local function show(...)
            local parts = {}
            for i = 1, select("#", ...) do
                local value = select(i, ...)
                parts[i] = type(value) .. " " .. tostring(value)
            end
            return (table.concat(parts, ", "):gsub("(in function 'pcall')\n.*$", "%%1"))
        end
        return show(pcall(chunk))
    ]]):format("local lpeg = require('lpeg') " .. code))
end

-- The frames of a traceback from a function that the library called back, as far as the chunk's own call.
local function traceback(inner, called)
    return "boolean true, string eval:1: " .. inner .. "\nstack traceback:\n\t[C]: in function 'error'\n" ..
               "\teval:1: in function <eval:1>\n\t[C]: in function '" .. called .. "'\n" ..
               "\teval:1: in function <eval:1>\n\t[C]: in function 'xpcall'\n\teval:1: in main chunk\n" ..
               "\t[C]: in function 'pcall'"
end

local cases = {
    {"lpeg.match(lpeg.P('a'), nil)",
     "boolean false, string eval:1: bad argument #2 to 'match' (string expected, got nil)"},
    {"local p = lpeg.P('a') + nil",
     "boolean false, string eval:1: bad argument #2 to '__add' (lpeg-pattern expected, got nil)"},
    {"lpeg.P({})", "boolean false, string eval:1: grammar has no initial rule"},
    {"lpeg.match(lpeg.P(1) / function() error('in capture', 3) end, 'a')", "boolean false, string eval:1: in capture"},
    {"return select(2, xpcall(function() lpeg.match(lpeg.P(1) / function() error('in capture') end, 'a') end, " ..
         "debug.traceback))", traceback("in capture", "match")},
    {"table.sort({3, 1, 2}, function() error('in order', 3) end)", "boolean false, string eval:1: in order"},
    {"return select(2, xpcall(function() table.sort({3, 1, 2}, function() error('in order') end) end, " ..
         "debug.traceback))", traceback("in order", "sort")},
    {"local socket = require('socket.core') socket.sleep('x')",
     "boolean false, string eval:1: bad argument #1 to 'sleep' (number expected, got string)"},
    {"local t = {} table.insert(t, 5, 'v') return t[5], #t", "boolean true, string v, number 0"},
    {"local t = {1, 2} table.insert(t, 0, 'v') return t[0], t[1], t[3]", "boolean true, string v, nil nil, number 2"},
    {"return pcall(coroutine.wrap(function() error(42, 0) end))", "boolean true, boolean false, number 42"},
    {"local t = {} for i = 1, 7999 do t[i] = i end " ..
         "return select('#', coroutine.resume(coroutine.create(function() return unpack(t) end)))",
     "boolean true, number 8000"},
    {"table.insert({}, -2^31, 1)",
     "boolean false, string eval:1: bad argument #2 to 'insert' (position out of bounds)"},
    -- Work that grows with the subject finishes however long the subject is: this check of a name takes nine steps
    -- for each of its bytes, past what a budget that did not grow with the subject would allow.
    {"return #string.rep('x', 2e7):match('^[%w_%-%.]*$')", "boolean true, number 20000000"},
}

local failed = {}
for _, case in ipairs(cases) do
    local started = os.time()
    local got = answer(case[1])
    if got ~= case[2] then
        failed[#failed + 1] = case[1] .. "\n  gave     " .. got .. "\n  expected " .. case[2]
    elseif os.time() - started > 10 then
        failed[#failed + 1] = case[1] .. ": it took " .. os.time() - started .. " s"
    end
end
assert(#failed == 0, table.concat(failed, "\n"))

game.login()
game.waitForTown()
