-- A listener of the frame's beat loads one more bundle on every frame and keeps them all: the ceiling refuses each load
-- once the process is full, collecting the scripts' garbage brings nothing back, and the client stops calling them as
-- a whole and lets go of every bundle that they loaded.
local game = require "support.game"
local files = require "support.files"
game.waitForScripts()

-- Sixteen megabytes stored, one block under many names.
local block = ("bundles "):rep(2^17)
local entries, crc = {{"bundle.json", '{"name": "hoard"}'}}, files.crc32(block)
for i = 1, 16 do entries[#entries + 1] = {("block%02d.bytes"):format(i), block, crc} end
game.writeFile(drive.eval("return HostEngine.Application.persistentDataPath") .. "/hoard.zip", files.storedArchive(entries))
entries, block = nil

require("support.halt").check("halt_bundles", [[
    local file = assert(io.open("hoard.zip", "rb"))
    local bytes = file:read("*a")
    file:close()
    hoard = {}
    UpdateBeat:Add(function() hoard[#hoard + 1] = HostEngine.Bundle.LoadFromMemory(bytes) end)]],
    "in a row were refused memory at the memory ceiling", 1024)
