-- A first launch: the logo, the update screen, the patch from 1.0.0 to 1.0.1, the patched scripts, and a second visit.
local game = require "support.game"

local function waitUntilShown(path, seconds)
    drive.wait(function() return drive.exists(path) end, seconds)
    drive.frames(2)
end

waitUntilShown("UI_Logo_Panel", 1)
drive.screenshot("logo.png")

waitUntilShown("UI_ResUpdate_Panel", 5)
drive.frames(30)
assert(not drive.exists("UI_Logo_Panel"))
drive.screenshot("connecting.png")

drive.tap("ResetCache")
waitUntilShown("Button_OK", 1)
drive.screenshot("clear_cache.png")
drive.tap("Button_OK")

game.waitForScripts()
assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1")
assert(drive.eval("return Client.Version") == "1.0.1")
assert(drive.eval([[return PlayerPrefsX.Get("GameSetting")]]):find("English"), "the device's language is not saved")

-- Back at the update check the game manager exists, and clearing the cache has to reset it too.
game.start()
drive.eval("LoginManager.Instance:Logout()")
waitUntilShown("UI_ResUpdate_Panel", 20)
assert(game.shows("Connecting..."), "the built-in texts are not in the saved language")
drive.screenshot("second_visit.png")
drive.tap("ResetCache")
waitUntilShown("Button_OK", 1)
drive.screenshot("clear_cache_again.png")
drive.tap("Button_OK")
game.start()
assert(drive.eval([[return (require "ContentVersion")]]) == "1.0.1")

local patched = 0
for _, line in ipairs(drive.log()) do
    if line:find("CheckNeedLoadOtherAB lua Loaded", 1, true) then patched = patched + 1 end
end
assert(patched == 2, "the scripts were patched " .. patched .. " times")
game.finish()
