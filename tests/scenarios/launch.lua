-- A first launch: the logo, the update screen, the patch from 1.0.0 to 1.0.1, and the patched scripts.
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
game.finish()
