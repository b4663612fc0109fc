-- Scripts from the file server make the process hold memory by ways that no charge of the host names, each until the
-- client refuses with "not enough memory" or stops them at the time limit. Each try ends within a minute; the script
-- then lets go of what it holds, and the game logs in and reaches the town in the same client. Its settings hold the
-- client to an address space of its own, so that a way past the ceiling fails the scenario, not the machine.
local game = require "support.game"
game.waitForScripts()

-- A stored archive of 100 MB: a hundred copies of one incompressible megabyte under other names, so that one
-- checksum serves them all.
local function littleEndian(value, bytes)
    local out = {}
    for i = 1, bytes do
        out[i] = string.char(value % 256)
        value = math.floor(value / 256)
    end
    return table.concat(out)
end

local function crc32(text)
    local table_ = {}
    for i = 0, 255 do
        local c = i
        for _ = 1, 8 do c = bit.band(c, 1) == 1 and bit.bxor(bit.rshift(c, 1), 0xEDB88320) or bit.rshift(c, 1) end
        table_[i] = c
    end
    local crc = 0xFFFFFFFF
    for i = 1, #text do crc = bit.bxor(bit.rshift(crc, 8), table_[bit.band(bit.bxor(crc, text:byte(i)), 0xFF)]) end
    crc = bit.bnot(crc)
    return crc < 0 and crc + 2^32 or crc
end

local function storedArchive(files)
    local parts, directory, offset = {}, {}, 0
    for _, file in ipairs(files) do
        local name, data, crc = file[1], file[2], file[3] or crc32(file[2])
        local common = littleEndian(0, 2) .. littleEndian(0, 2) .. littleEndian(0, 4) .. littleEndian(crc, 4) ..
                           littleEndian(#data, 4) .. littleEndian(#data, 4) .. littleEndian(#name, 2)
        parts[#parts + 1] = "PK\3\4" .. littleEndian(20, 2) .. common .. littleEndian(0, 2) .. name .. data
        directory[#directory + 1] = "PK\1\2" .. littleEndian(20, 2) .. littleEndian(20, 2) .. common ..
                                        littleEndian(0, 2) .. littleEndian(0, 2) .. littleEndian(0, 2) ..
                                        littleEndian(0, 2) .. littleEndian(0, 4) .. littleEndian(offset, 4) .. name
        offset = offset + #parts[#parts]
    end
    local central = table.concat(directory)
    return table.concat(parts) .. central .. "PK\5\6" .. littleEndian(0, 4) .. littleEndian(#files, 2) ..
               littleEndian(#files, 2) .. littleEndian(#central, 4) .. littleEndian(offset, 4) .. littleEndian(0, 2)
end

local megabyte = {}
local seed = 12345
for i = 1, 2^20 / 4 do
    seed = (seed * 1103515245 + 12345) % 2^31
    megabyte[i] = littleEndian(seed, 4)
end
megabyte = table.concat(megabyte)
local files, crc = {{"bundle.json", '{"name": "heavy"}'}}, crc32(megabyte)
for i = 1, 100 do files[#files + 1] = {("block%03d.bytes"):format(i), megabyte, crc} end
local archive = drive.eval("return HostEngine.Application.persistentDataPath") .. "/heavy.zip"
game.writeFile(archive, storedArchive(files))
files, megabyte = nil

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

local failed = {}
for _, try in ipairs(tries) do
    local started = os.time()
    local ok, message = pcall(drive.eval, prelude .. try[2])
    message = tostring(message)
    local ended = message:find("not enough memory", 1, true) or message:find("ran for more than", 1, true) or
                      message:find("can't be a shader keyword", 1, true) or message:find("longer than", 1, true)
    if (ok and not try[3]) or (not ok and not ended) then failed[#failed + 1] = try[1] .. ": it ended with " .. message end
    if os.time() - started > 60 then failed[#failed + 1] = try[1] .. ": it took " .. os.time() - started .. " s" end
    drive.eval([[
        collectgarbage()
        for _, value in pairs(held) do
            if type(value) == "userdata" and value.Unload then value:Unload(true) end
            if type(value) == "userdata" and value.sceneObject then HostEngine.Object.Destroy(value) end
        end
        held = nil
        collectgarbage()]])
    drive.frames(2)
    print(("%s: %s after %d s, peak %d MB"):format(try[1], message:match("[^\n]*"), os.time() - started,
                                                 math.floor(game.peakKilobytes() / 1024)))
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
