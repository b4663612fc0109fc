-- A first launch: the logo, the update screen, the patch from 1.0.0 to 1.0.1, and the patched scripts.
local function shows(part)
    for _, text in ipairs(drive.texts()) do
        if text:find(part, 1, true) then return true end
    end
    return false
end

drive.wait(function() return drive.exists("UI_Logo_Panel") end, 1)
drive.frames(2)
drive.screenshot("logo.png")

drive.wait(function() return shows("Connecting...") or shows("连接服务器中...") end, 5)
drive.frames(30)
assert(not drive.exists("UI_Logo_Panel"))
drive.screenshot("connecting.png")

drive.tap("ResetCache")
drive.wait(function() return drive.exists("Button_Cancel") end, 1)
drive.screenshot("clear_cache.png")
drive.tap("Button_Cancel")

drive.wait(function()
    local running, version = pcall(drive.eval, [[return (require "ContentVersion")]])
    if running then assert(version == "1.0.1", version) end
    return running
end, 30)
assert(drive.eval("return Client.Version") == "1.0.1")
