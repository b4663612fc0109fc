-- The file server sends group.json at a steady 1,200 bytes a second, above the slowest pace, padded to 8 MB: each of
-- the five tries would take two hours. Each ends at the launch file time-out instead, so the box of a server that does
-- not answer comes within 90 s of the launch under the default settings. Its OK tries again, the server answers as it
-- should by then, and the game logs in and reaches the town in the same client.
local game = require "support.game"

-- This runs before the client's first frame.
local launched = os.time()

drive.wait(function()
    return game.shows("Failed to load the server list") or game.shows("加载服务器列表失败")
end, 120)
local waited = os.difftime(os.time(), launched)
print(("the box came %d s after the launch"):format(waited))
assert(waited < 90, ("the box came %d s after the launch"):format(waited))
assert(game.logged("[DownloadAndWriteToFile]Operation timed out after 10") == 1, "the tries did not end at the time-out")
drive.frames(2)
drive.screenshot("crawled.png")

drive.tap("Button_OK")
game.start()
assert(drive.eval("return Client.Version") == "1.0.1")
game.finish("%[DownloadAndWriteToFile%]Operation timed out after 10")
