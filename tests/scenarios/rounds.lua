-- Rounds of a login, a walk in the town, part of a battle and a logout. After the last one, the live objects are as
-- many as after the second, and the resident memory has grown by at most 5 % since then. The growth is the trend of
-- the later half of the rounds, carried over the whole span: a leak adds to every round, while the heap has been seen
-- to keep one step of pages early on and stay level after it, which is no growth. SOAK_ROUNDS asks for fewer or more; the
-- sanitizers' presets ask for fewer. Under a sanitizer the resident memory holds its shadow and quarantine, which swell
-- and shrink by themselves, so only the objects are compared; its leak check looks for the rest.
local game = require "support.game"

io.stdout:setvbuf("line")

local ROUNDS = tonumber(os.getenv("SOAK_ROUNDS") or "") or 50
local BASE_ROUND, MOST_GROWTH = 2, 0.05
assert(ROUNDS > BASE_ROUND, "SOAK_ROUNDS must be above " .. BASE_ROUND)

--- The process's resident memory in KB: one line of /proc/self/status.
local function resident(field)
    for line in io.lines("/proc/self/status") do
        local kb = line:match("^" .. (field or "VmRSS") .. ":%s*(%d+)")
        if kb then return tonumber(kb) end
    end
    error("no " .. field .. " in /proc/self/status")
end

local function sanitized()
    for line in io.lines("/proc/self/maps") do
        if line:find("/lib[at]san[^/]*$") then return true end
    end
    return false
end

local function round(first)
    if first then game.waitForScripts() end
    game.login()
    game.waitForTown()
    game.tapWorld(3.5, 0, 2)
    drive.frames(60)

    game.demo("Battle")
    game.waitForScene()
    game.waitFor("Battle.skill and Battle.skill.name == 'BSkill_WaterShot(Clone)' and Battle.skill:GetCurrentFrame() >= 20", 40)
    game.closeDemo()
    game.waitForTown()

    game.logout()
    -- What is left for a frame's end, such as objects destroyed late, is gone after a few.
    drive.frames(10)
    drive.eval("collectgarbage() collectgarbage()")
    collectgarbage()
    return drive.objects(), resident()
end

local objects, memory = {}, {}
for i = 1, ROUNDS do
    objects[i], memory[i] = round(i == 1)
    print(("round %d: %d objects, %d KB resident, %d KB anon, %d KB file"):format(i, objects[i], memory[i], resident("RssAnon"), resident("RssFile")))
end

--- The least-squares slope of the resident memory over the later half of the rounds, times the span from the base on.
local function trend()
    local count, sumX, sumY, sumXY, sumXX = 0, 0, 0, 0, 0
    for x = math.max(BASE_ROUND, math.floor(ROUNDS / 2)), ROUNDS do
        count, sumX, sumY = count + 1, sumX + x, sumY + memory[x]
        sumXY, sumXX = sumXY + x * memory[x], sumXX + x * x
    end
    local slope = (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX)
    return slope * (ROUNDS - BASE_ROUND)
end

local growth = trend() / memory[BASE_ROUND]
print(("after round %d: %+d objects since round %d; resident memory %+.1f %% at the end, a trend of %+.1f %%"):format(
    ROUNDS, objects[ROUNDS] - objects[BASE_ROUND], BASE_ROUND, 100 * (memory[ROUNDS] / memory[BASE_ROUND] - 1),
    100 * growth))
assert(objects[ROUNDS] == objects[BASE_ROUND],
       ("%d live objects after round %d, %d after round %d"):format(objects[ROUNDS], ROUNDS, objects[BASE_ROUND], BASE_ROUND))
if sanitized() then
    print("a sanitizer is loaded, so the resident memory is not compared")
else
    assert(growth <= MOST_GROWTH,
           ("resident memory grew by a trend of %.1f %% from round %d to %d"):format(100 * growth, BASE_ROUND, ROUNDS))
end
game.finish()
