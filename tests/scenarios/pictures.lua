-- Pictures from the file server that declare one size and inflate to another, or that are small files of the largest
-- size, and triggers laid over one another by the thousand. The decoders make no more than a picture's rows, a load
-- that the client does later for a script is admitted by the size that its pictures declare, and a physics step takes
-- a bounded number of overlaps; each try ends within a minute, and the game then logs in and reaches the town in the
-- same client with the triggers still there. Its settings hold the client to an address space of its own, so that a
-- picture that is not weighed fails the scenario, not the machine, and never stop its scripts as a whole, since its
-- tries meet the memory ceiling on purpose.
local game = require "support.game"
local files = require "support.files"
game.waitForScripts()

local folder = drive.eval("return HostEngine.Application.persistentDataPath")
-- A row of 1023 pixels whose data inflates to 2 GB, past the ceiling of the process.
game.writeFile(folder .. "/inflating.png", files.png(1023, 1, 2^31))
-- A hundred such pictures of 128 MB each in one bundle, all the same bytes so that one checksum serves them.
local inflating = files.png(1023, 1, 2^27)
local entries, crc = {{"bundle.json", '{"name": "inflating"}'}}, files.crc32(inflating)
for i = 1, 100 do entries[#entries + 1] = {("row%03d.png"):format(i), inflating, crc} end
game.writeFile(folder .. "/inflating.zip", files.storedArchive(entries))
-- Twelve small files that each declare the largest picture, 256 MiB of pixels.
local large = files.png(8192, 8192)
entries, crc = {{"bundle.json", '{"name": "large"}'}}, files.crc32(large)
for i = 1, 12 do entries[#entries + 1] = {("large%02d.png"):format(i), large, crc} end
game.writeFile(folder .. "/large.zip", files.storedArchive(entries))
inflating, large, entries = nil

local prelude = [[
    local E = HostEngine
    held = held or {}
    local function read(name)
        local file = assert(io.open(name, "rb"))
        local bytes = file:read("*a")
        file:close()
        return bytes
    end
]]

-- Asks for the bundle's twelve files in one call; the client loads them in its own frames afterwards, and admits
-- only as many as fit under the ceiling.
local function laterLoads(name, bundle)
    -- Each load is weighed in the call that asks for it, by what the picture's header declares; one that fits then
    -- may still be refused when it is decoded, in a later frame.
    return {name, ("held.bundle = E.Bundle.LoadFromMemory(read(%q)) held.requests, held.refused = {}, 0 " ..
                "for i = 1, 12 do " ..
                "local ok, request = pcall(held.bundle.LoadAssetAsync, held.bundle, ('large%%02d'):format(i)) " ..
                "if ok then held.requests[#held.requests + 1] = request " ..
                "elseif tostring(request):find('not enough memory', 1, true) then held.refused = held.refused + 1 " ..
                "else error(request) end end " ..
                "return 'asked'"):format(bundle .. ".zip"),
            function()
                game.waitFor("(function() for _, r in ipairs(held.requests) do if not r.isDone then return false " ..
                                 "end end return true end)()", 60)
                local loaded = drive.eval([[
                    local loaded = 0
                    for _, request in ipairs(held.requests) do
                        if request.asset then loaded = loaded + 1 end
                    end
                    return loaded]])
                assert(loaded > 0 and loaded < 12, loaded .. " of the largest pictures were loaded")
                assert(drive.eval("return held.refused") > 0 or game.logged(bundle .. "/large") > 0, "none was refused")
                return loaded .. " of 12 loaded"
            end}
end

local tries = {
    {"a picture that inflates to 2 GB", [[
        local picture = E.Texture2D.Decode(read("inflating.png"))
        assert(picture.width == 1023 and picture.height == 1, "the picture is " .. picture.width)
        return "decoded"]],
     function()
         -- The client alone holds a few hundred MB; the data's 2 GB would pass the ceiling.
         assert(game.sanitized() or game.peakKilobytes() < 1024 * 1024, "the decode held the data's size")
         return "decoded within bounds"
     end},
    {"a bundle of 100 pictures that inflate to 128 MB each", [[
        held.bundle = E.Bundle.LoadFromMemory(read("inflating.zip"))
        local assets, pictures = held.bundle:LoadAllAssets(), 0
        for i = 0, assets.Count - 1 do
            if assets[i]:GetType() == typeof(E.Texture2D) then pictures = pictures + 1 end
        end
        assert(pictures == 100, pictures .. " pictures")
        return "loaded"]]},
    laterLoads("twelve loads of the largest picture for later", "large"),
    {"1,800 triggers in one place", [[
        local root = E.SceneObject.New("triggers")
        E.Object.KeepAcrossLoads(root)
        for i = 1, 1800 do
            local object = E.SceneObject.New("trigger", root.transform)
            object:AddComponent(E.RigidBody)
            object:AddComponent(E.SphereCollider).isTrigger = true
        end
        return "made"]],
     function()
         drive.frames(30)
         return "30 frames"
     end},
}

game.playTries(tries, function(try)
    local message = drive.eval(prelude .. try[2])
    if try[3] then message = try[3]() end
    return true, message
end, function()
    drive.eval([[
        if held.bundle then held.bundle:Unload(true) end
        held = nil
        collectgarbage()]])
    drive.frames(2)
end)

game.login()
game.waitForTown()
assert(game.holds('HostEngine.SceneObject.Find("triggers")'), "the triggers are gone")
game.expectPeakBelow(3 * 1024)
game.finish("not enough memory", "triggers overlap at once")
