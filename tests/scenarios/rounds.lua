-- Rounds of a login, a walk in the town, part of a battle and a logout. After the last ones, the live objects are as
-- many as after the second, and the memory in use has grown by at most 1 % since then. The memory in use is the C heap
-- (the allocator's blocks in use, the driver's own log left out) and the game's Lua heap. The resident size says little
-- here: the allocator keeps or returns free pages as it goes, and that alone moves it by tens of MB from one round to
-- the next. SOAK_ROUNDS asks for fewer or more; the sanitizers' presets ask for fewer. A sanitizer's allocator keeps
-- its own books, with a quarantine that swells and shrinks by itself, so under one only the objects are compared; its
-- leak check looks for the rest.
local game = require "support.game"

io.stdout:setvbuf("line")

local ROUNDS = tonumber(os.getenv("SOAK_ROUNDS") or "") or 50
local BASE_ROUND, MOST_GROWTH = 2, 0.01
-- A leak raises every round, so the least of the last few shows it, while a round that happens to end with a reply
-- or a buffer still in flight does not fail the soak.
local LAST_ROUNDS = 3
assert(ROUNDS > BASE_ROUND, "SOAK_ROUNDS must be above " .. BASE_ROUND)

--- The process's resident memory in KB, for the record: one line of /proc/self/status.
local function resident()
    local file = assert(io.open("/proc/self/status"))
    local status = file:read("*a")
    file:close()
    return tonumber(status:match("VmRSS:%s*(%d+)"))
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
    local lua = drive.eval("collectgarbage() collectgarbage() return collectgarbage('count')") * 1024
    collectgarbage()
    return drive.objects(), drive.heap() + lua, resident()
end

local objects, heap = {}, {}
for i = 1, ROUNDS do
    local rss
    objects[i], heap[i], rss = round(i == 1)
    print(("round %d: %d objects, %.1f KB heap in use, %d KB resident"):format(i, objects[i], heap[i] / 1024, rss))
end

local last = ROUNDS
for i = math.max(BASE_ROUND + 1, ROUNDS - LAST_ROUNDS + 1), ROUNDS do
    if heap[i] < heap[last] then last = i end
end
local growth = heap[last] / heap[BASE_ROUND] - 1
print(("after round %d: %+d objects since round %d; heap in use %+.2f %% (round %d, the least of the last)"):format(
    ROUNDS, objects[ROUNDS] - objects[BASE_ROUND], BASE_ROUND, 100 * growth, last))
assert(objects[ROUNDS] == objects[BASE_ROUND],
       ("%d live objects after round %d, %d after round %d"):format(objects[ROUNDS], ROUNDS, objects[BASE_ROUND], BASE_ROUND))
if game.sanitized() then
    print("a sanitizer is loaded, so the heap is not compared")
elseif os.getenv("LP_NUM_THREADS") ~= "0" then
    -- The test sets it; the rasteriser's threads would hold tens of MB at some rounds' ends and none at others.
    print("the rasteriser draws on threads of its own (LP_NUM_THREADS is not 0), so the heap is not compared")
else
    assert(growth <= MOST_GROWTH,
           ("the heap in use grew by %.2f %% from round %d to %d"):format(100 * growth, BASE_ROUND, last))
end
game.finish()
