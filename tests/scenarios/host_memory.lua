-- Scripts from the file server make the host hold memory, by every kind of thing that they can create, until the
-- client refuses with "not enough memory" or stops them at the time limit. Each try ends within a minute, the game
-- then logs in and reaches the town in the same client, and the whole client never held 3 GB. Its settings hold the
-- client to an address space of its own, so that a creation that is not counted fails the scenario, not the machine,
-- and never stop its scripts as a whole, since every try meets a limit on purpose.
local game = require "support.game"
game.waitForScripts()

-- Each chunk starts with these names. What a try puts in the scene lies under `root`, which goes afterwards, so that
-- each try meets the limit by its own kind of thing; the issue's loop of objects comes last and leaves its objects.
local prelude = [[
    local E = HostEngine
    local kept = {}
    local root = E.SceneObject.New("try").transform
]]

local objectLoop = [[for i = 1, 1e9 do E.SceneObject.New("o" .. i) end]]
local listLoop = [[
    lists = lists or {}
    local list = System.Collections.Generic.List_int.New()
    lists[#lists + 1] = list
    for i = 1, 1e9 do list:Add(i) end]]
local tries = {
    {"textures of the largest size", [[for i = 1, 400 do kept[i] = E.Texture2D.New(8192, 8192) end]]},
    {"pictures decoded from one small file", [[
        local file = E.Texture2D.New(4096, 4096):EncodeToPNG()
        for i = 1, 400 do kept[i] = E.Texture2D.Decode(file) end]]},
    {"render textures with depth", [[for i = 1, 400 do kept[i] = E.RenderTexture.New(8192, 8192, 24) end]]},
    {"sound clips held whole", [[for i = 1, 400 do kept[i] = E.AudioClip.Create("s", 2^24 - 1, 2, 44100, false, nil) end]]},
    {"components", [[
        for i = 1, 1e9 do
            local holder = E.SceneObject.New("holder", root)
            for j = 1, 20 do holder:AddComponent(E.UI.Image) end
        end]]},
    {"copies of a tree", [[
        local tree = E.SceneObject.New("tree", root)
        for i = 1, 200 do E.SceneObject.New("branch", tree.transform):AddComponent(E.UI.Text).text = "leaf" end
        for i = 1, 1e9 do E.Object.Instantiate(tree, root) end]]},
    {"one text of 100 MB", [[
        local label = E.SceneObject.New("label", root):AddComponent(E.UI.Text)
        label.text = ("x"):rep(1e8)]]},
    {"many texts of 1 MB", [[
        local text = ("x"):rep(2^20)
        for i = 1, 1e9 do E.SceneObject.New("label", root):AddComponent(E.UI.Text).text = text .. i end]]},
    -- Longer names are refused as they are handed over: the client keeps at most 4,096 bytes of one.
    {"names of 4,000 bytes", [[
        local name = ("n"):rep(4000)
        for i = 1, 1e9 do E.SceneObject.New(name .. i, root) end]]},
    {"dictionary entries", [[
        local entries = System.Collections.Generic.Dictionary_int_HostEngine_SceneObject.New()
        for i = 1, 1e9 do entries:Set(i, nil) end]]},
    {"copies of a list", [[
        local list = System.Collections.Generic.List_int.New()
        for i = 1, 2^20 do list:Add(i) end
        for i = 1, 1e9 do kept[i] = list:ToArray() end]]},
    -- Lists that stay, as the objects do.
    {"list entries, first call", listLoop},
    {"list entries, second call", listLoop},
    {"objects, first call", objectLoop},
    {"objects, second call", objectLoop},
    {"objects, third call", objectLoop},
}

local failed = {}
for _, try in ipairs(tries) do
    local started = os.time()
    local ok, message = pcall(drive.eval, prelude .. try[2])
    message = tostring(message)
    local ended = not ok and (message:find("not enough memory", 1, true) or message:find("ran for more than", 1, true))
    if not ended then failed[#failed + 1] = try[1] .. ": it ended with " .. message end
    if os.time() - started > 60 then failed[#failed + 1] = try[1] .. ": it took " .. os.time() - started .. " s" end
    -- The clean-up in a frame after the try's, which may have used up its frame's time.
    drive.frames(1)
    -- The collection is the host's, outside any call, which the time limit could stop with the clean-up half done.
    drive.eval([[HostEngine.Object.Destroy(HostEngine.SceneObject.Find("try"))]])
    drive.collect()
    drive.wait(function() return drive.eval([[return HostEngine.SceneObject.Find("try") == nil]]) end, 10)
    print(("%s: %s after %d s, peak %d MB"):format(try[1], message:match("[^\n]*"), os.time() - started,
                                                 math.floor(game.peakKilobytes() / 1024)))
end
assert(#failed == 0, table.concat(failed, "\n"))

game.login()
game.waitForTown()
game.expectPeakBelow(3 * 1024)
game.finish()
