-- A bundle whose 24 templates are each a copy of one template of 200,000 objects: a few kilobytes of them would make
-- the whole bundle's load thirteen gigabytes of objects. The load is weighed with every copy that its templates make
-- before it begins, and refused with "not enough memory"; the process stays well under its ceiling and the game
-- plays on.
local game = require "support.game"
local files = require "support.files"
game.waitForScripts()

local entries = {{"bundle.json", '{"name": "hoarded"}'},
                 {"big.template", '{"children": [' .. ("{},"):rep(199999) .. '{}]}'}}
for i = 1, 24 do entries[#entries + 1] = {("ref%02d.template"):format(i), '{"template": "big"}'} end
game.writeFile(drive.eval("return HostEngine.Application.persistentDataPath") .. "/hoarded.zip",
               files.storedArchive(entries))
entries = nil

assert(drive.eval([[
    local file = assert(io.open("hoarded.zip", "rb"))
    local bytes = file:read("*a")
    file:close()
    hoarded = HostEngine.Bundle.LoadFromMemory(bytes)
    local ok, message = pcall(function() return hoarded:LoadAllAssets() end)
    assert(not ok, "the whole bundle was loaded")
    assert(tostring(message):find("not enough memory", 1, true), tostring(message))
    hoarded:Unload(true)
    hoarded = nil
    return true]]))
drive.collect()
drive.frames(2)

-- Nothing was made, and the game plays on.
assert(drive.eval("return 1 + 1") == 2)
assert(game.logged("the game's scripts were stopped") == 0, "the scripts were stopped")
game.expectPeakBelow(1024)
