-- Scripts from the file server make library functions do unbounded work inside one native call, where no hook can
-- stop them, or build their results outside the machine's memory. Each must end in the client's own error well within
-- a minute; the game then logs in and reaches the town in the same client, whose peak memory stays under 3 GB.
-- Its settings never stop the scripts as a whole, since every case meets a limit on purpose.
local game = require "support.game"
game.waitForScripts()

--- An order that the library's quicksort takes quadratic: the values that an adversary gives it as it sorts, each
--- comparison decided so that the pivot is nearly the least. The sort here is the library's, step for step, so that
--- this machine's compiler runs it: through the library's own sort it took ten times as long.
local function killerOrder(n)
    local gas, value, solid, candidate, items = n + 1, {}, 0, 0, {}
    for i = 1, n do value[i], items[i] = gas, i end
    local function less(x, y)
        if value[x] == gas and value[y] == gas then
            if x == candidate then value[x] = solid else value[y] = solid end
            solid = solid + 1
        end
        if value[x] == gas then candidate = x elseif value[y] == gas then candidate = y end
        return value[x] < value[y]
    end
    local function sort(l, u)
        while l < u do
            if less(items[u], items[l]) then items[l], items[u] = items[u], items[l] end
            if u - l == 1 then break end
            local i = math.floor((l + u) / 2)
            if less(items[i], items[l]) then
                items[i], items[l] = items[l], items[i]
            elseif less(items[u], items[i]) then
                items[i], items[u] = items[u], items[i]
            end
            if u - l == 2 then break end
            local pivot = items[i]
            items[i], items[u - 1] = items[u - 1], pivot
            local j
            i, j = l, u - 1
            while true do
                i = i + 1
                while less(items[i], pivot) do i = i + 1 end
                j = j - 1
                while less(pivot, items[j]) do j = j - 1 end
                if j < i then break end
                items[i], items[j] = items[j], items[i]
            end
            items[u - 1], items[i] = items[i], items[u - 1]
            -- The smaller part by recursion, the larger by the loop.
            if i - l < u - i then
                j, i, l = l, i - 1, i + 1
            else
                j, i, u = i + 1, u, i - 1
            end
            sort(j, i)
        end
    end
    sort(1, n)
    return "{" .. table.concat(value, ",") .. "}"
end
-- The time of a sort of this order grows with the square of the count: with a native comparison, 16,000 values took
-- about 5 s on a quiet machine, within the scenario's limit, and 80,000 took 194 s, which no machine does within it.
local killer = killerOrder(80000)

local shared = "local t = {} for i = 1, 60 do t = {t, t} end "
local cases = {
    {"an encode of a table that holds the same table twice at each of 60 levels",
     shared .. "require('cjson').encode(t)", "Cannot serialise, too large"},
    {"the same through cjson.safe", shared .. "error(select(2, require('cjson.safe').encode(t)), 0)",
     "Cannot serialise, too large"},
    {"the same through an instance of new", shared .. "require('cjson').new().encode(t)", "Cannot serialise, too large"},
    {"the same through the module loaded again",
     shared .. "package.loaded.cjson = nil require('cjson').encode(t)", "Cannot serialise, too large"},
    {"an array as sparse as its settings let it be",
     "local c = require('cjson').new() c.encode_sparse_array(false, 0) c.encode({[2^31 - 1] = true})",
     "Cannot serialise, too large"},
    {"a text past what the encoder's buffer can hold, outside the machine's memory",
     "local s = ('x'):rep(2^24) local t = {} for i = 1, 100 do t[i] = s end require('cjson').encode(t)",
     "Cannot serialise, too large: the text"},
    {"a replacement that writes nothing, walked once for each match",
     "string.gsub(('x'):rep(6000), '', ('%0'):rep(500000))", "the pattern took too long"},
    {"a replacement of empty captures", "string.gsub(('y'):rep(6000), '(x*)', ('%1'):rep(500000))",
     "the pattern took too long"},
    {"a sort of values whose order is native", "local order = " .. killer .. [[
        local spans = {}
        for i = 1, #order do spans[i] = System.TimeSpan.FromSeconds(order[i]) end
        table.sort(spans)]], "ran for more than"},
}

local failed = {}
for _, case in ipairs(cases) do
    -- Each case in a frame of its own, since the calls of one frame share the time limit.
    drive.frames(1)
    local started = os.time()
    local ok, message = pcall(drive.eval, case[2])
    -- Where the work is slow (under the sanitizers), the time limit may stop the walk before its own refusal; it must
    -- still stop it at the limit, where the library would have gone on far past it.
    local stopped = tostring(message):find("ran for more than", 1, true) and os.time() - started <= 12
    if ok or not (tostring(message):find(case[3], 1, true) or stopped) then
        failed[#failed + 1] = case[1] .. ": it ended with " .. tostring(message)
    elseif os.time() - started > 60 then
        failed[#failed + 1] = case[1] .. ": it took " .. os.time() - started .. " s"
    end
end
assert(#failed == 0, table.concat(failed, "\n"))

-- What the quicksort takes quadratic, a plain sort of numbers does at once, with the library's result.
drive.frames(1)
assert(drive.eval("local t = " .. killer .. [[
    local started = os.clock()
    table.sort(t)
    for i = 2, #t do assert(t[i - 1] <= t[i]) end
    return os.clock() - started < 1]]))

game.login()
game.waitForTown()

local status = assert(io.open("/proc/self/status")):read("*a")
local peak = tonumber(status:match("VmHWM:%s*(%d+) kB"))
assert(peak and peak < 3 * 1024 * 1024, "the client's peak was " .. tostring(peak) .. " kB")
