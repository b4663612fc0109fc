-- Scripts from the file server leave listeners behind that never return: one on the frame's beat, a coroutine and one
-- on the loads of scenes. The time limit stops each once; it is dropped and logged as dropped, the listeners beside it
-- run on every frame, and the game then logs in and reaches the town, a scene load on the way. The coroutine comes
-- once the beat's listener has been dropped: a frame that one stopped call used up skips the rest of its calls, and a
-- resumption that it skipped is gone.
local game = require "support.game"
game.waitForScripts()

drive.eval([[
    beside = 0
    UpdateBeat:Add(function() beside = beside + 1 end)
    UpdateBeat:Add(function() while true do end end)
    UpdateBeat:Add(function() beside = beside + 1 end)
    local scenes = HostEngine.SceneManagement.SceneManager
    scenes.sceneLoaded = scenes.sceneLoaded + function() while true do end end]])

drive.wait(function() return game.logged("the time limit stopped a listener of UpdateBeat, which is dropped") > 0 end, 60)
drive.frames(1)
drive.eval("StartCoroutine(function() Yield() while true do end end)")
drive.wait(function() return game.logged("which the host calls no more") > 0 end, 60)
drive.frames(1)
-- Both listeners beside the dropped one run in each frame.
local before = drive.eval("return beside")
drive.frames(5)
local after = drive.eval("return beside")
assert(after - before == 10, "the listeners beside it ran " .. (after - before) .. " times in 5 frames")

game.login()
game.waitForTown()

assert(game.logged("the time limit stopped a listener of UpdateBeat") == 1, "the beat's listener was stopped again")
-- The coroutine and the load's listener, each once.
assert(game.logged("which the host calls no more") == 2, "dropped: " .. game.logged("which the host calls no more"))
-- The calls that the stopped ones left no time for in their frames are skipped, which the roads that log a script's
-- errors log as well.
game.finish("^the time limit stopped ", "^the game's script calls of one frame ran for more than",
            "^the script ran for more than 2 s without returning")
