-- Scripts from the file server make the process hold memory by ways that no charge of the host names, each until the
-- client refuses with "not enough memory" or stops them at the time limit. Each try ends within a minute; the script
-- then lets go of what it holds, and the game logs in and reaches the town in the same client. Its settings hold the
-- client to an address space of its own, so that a way past the ceiling fails the scenario, not the machine, and never
-- stop its scripts as a whole, since every try meets the ceiling or the time limit on purpose.
local game = require "support.game"
game.waitForScripts()

local files = require "support.files"
local littleEndian = files.littleEndian

-- A stored archive of 100 MB: a hundred copies of one incompressible megabyte under other names, so that one
-- checksum serves them all.
local megabyte = {}
local seed = 12345
for i = 1, 2^20 / 4 do
    seed = (seed * 1103515245 + 12345) % 2^31
    megabyte[i] = littleEndian(seed, 4)
end
megabyte = table.concat(megabyte)
local entries, crc = {{"bundle.json", '{"name": "heavy"}'}}, files.crc32(megabyte)
for i = 1, 100 do entries[#entries + 1] = {("block%03d.bytes"):format(i), megabyte, crc} end
local archive = drive.eval("return HostEngine.Application.persistentDataPath") .. "/heavy.zip"
game.writeFile(archive, files.storedArchive(entries))
entries, megabyte = nil

-- Each chunk starts with these names and keeps what it makes in the global `held`, which the scenario lets go of.
local prelude = [[
    local E = HostEngine
    held = {}
]]

local tries = {
    {"a delegate doubled", [[local d = System.Action(function() end) held.d = d for i = 1, 40 do d = d + d held.d = d end]]},
    {"an archive of 100 MB from memory, kept", [[
        local file = assert(io.open("heavy.zip", "rb"))
        local bytes = file:read("*a")
        file:close()
        for i = 1, 40 do held[i] = E.Bundle.LoadFromMemory(bytes) end]]},
    {"keywords of 32 MB", [[
        local m = E.Material.New(E.Shader.Find("Unlit"))
        held.m = m
        for i = 1, 1e9 do m:EnableKeyword(("k"):rep(32 * 1024 * 1024) .. i) end]]},
    {"keywords of 1 KB", [[
        local m = E.Material.New(E.Shader.Find("Unlit"))
        held.m = m
        local long = ("k"):rep(1000)
        for i = 1, 1e9 do m:EnableKeyword(long .. i) end]]},
    -- The log may keep less than the whole line, and then owes no error.
    {"lines of 100 MB printed", [[for i = 1, 10 do print(("L"):rep(100 * 1024 * 1024)) end]], true},
    {"tags of 4,000 bytes", [[
        local tag = ("t"):rep(4000)
        for i = 1, 1e9 do local o = E.SceneObject.New("tagged") o.tag = tag .. i held[i] = o end]]},
    {"a stored table that holds one text of 60,000 bytes at 70,000 places", [[
        local text, many = ("p"):rep(60000), {}
        for i = 1, 70000 do many[i] = text end
        PlayerPrefsX.Set("many", many)]]},
    {"scenes loaded under names of 32 MB", [[
        local name = ("s"):rep(32 * 1024 * 1024)
        for i = 1, 1e9 do E.SceneManagement.SceneManager.LoadScene(name .. i) end]]},
}

--- Lets go of what a try holds and collects from the host, outside any call of the scripts: the time limit must stop
--- none of it. Each call lets go of values for at most a second, a tenth of the limit, from where the last one ended,
--- and makes nothing, so that it also runs in the little room that the ceiling leaves a script that was refused. Under
--- the sanitizers beside other work, one call for all of it ran past the limit; there the unloads of 18 archives took
--- 2 s, and the collection of the doubled delegate 4 s, while a try of small objects leaves hundreds of thousands.
local function letGo()
    drive.eval([[
        function letGoOfSome()
            local clock, began, key, value = os.clock, os.clock(), letFrom
            repeat
                key, value = next(held, key)
                if key == nil then break end
                held[key] = nil
                if type(value) == "userdata" and value.Unload then value:Unload(true) end
                if type(value) == "userdata" and value.sceneObject then HostEngine.Object.Destroy(value) end
            until clock() - began > 1
            letFrom = key
            return key ~= nil
        end]])
    -- A frame between the calls, since the calls of one frame share the time limit.
    while drive.eval("return held ~= nil and letGoOfSome()") do drive.frames(1) end
    drive.eval("held, letFrom, letGoOfSome = nil")
    drive.collect()
end

local failed = {}
for _, try in ipairs(tries) do
    local started = os.time()
    local ok, message = pcall(drive.eval, prelude .. try[2])
    message = tostring(message)
    local ended = message:find("not enough memory", 1, true) or message:find("ran for more than", 1, true) or
                      message:find("can't be a shader keyword", 1, true) or message:find("longer than", 1, true)
    if (ok and not try[3]) or (not ok and not ended) then failed[#failed + 1] = try[1] .. ": it ended with " .. message end
    if os.time() - started > 60 then failed[#failed + 1] = try[1] .. ": it took " .. os.time() - started .. " s" end
    local ending = os.time()
    -- The clean-up in a frame after the try's, which may have used up its frame's time.
    drive.frames(1)
    -- What the try made and no longer holds goes first, which leaves room for the clean-up's own values.
    drive.collect()
    letGo()
    drive.frames(2)
    print(("%s: %s after %d s, peak %d MB, let go in %d s"):format(try[1], message:match("[^\n]*"),
                                                                 ending - started,
                                                                 math.floor(game.peakKilobytes() / 1024),
                                                                 os.time() - ending))
end

-- The same keyword once a frame, as the game's own update does.
drive.eval([[
    local m = HostEngine.Material.New(HostEngine.Shader.Find("Unlit"))
    local i = 0
    beat = function()
        i = i + 1
        m:EnableKeyword(("k"):rep(32 * 1024 * 1024) .. i)
    end
    UpdateBeat:Add(beat)]])
drive.frames(60)
drive.eval([[UpdateBeat:Remove(beat) beat = nil collectgarbage()]])
drive.frames(2)
assert(#failed == 0, table.concat(failed, "\n"))

game.login()
game.waitForTown()
game.expectPeakBelow(3 * 1024)
game.finish("can.t be a shader keyword", "not enough memory", "ran for more than", "longer than")
