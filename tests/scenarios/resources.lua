-- What scripts do with the resource facade, the client's settings and the download service.
local game = require "support.game"
game.start()

drive.eval [[
    local R = HostFramework.ResourceManager
    assert(R.LoadFile("ui/LanguageType") == R.LoadConfig("ui/LanguageType"))
    assert(#R.LoadConfigFile("ui/LanguageType") == #R.LoadFile("ui/LanguageType", ".json"))
    assert(R.LoadFile("ui/Absent") == nil and not pcall(R.GetConfigFileMD5, "ui/Absent"))
    assert(not pcall(R.LoadPrefabAsyncAndCreatePool, "UI_Controls_Panel", nil, 2, true))
    assert(not pcall(function() Client.Channel = 1 end) and Client.Channel == 10001)
    assert(DebugConfig.Instance:GetPayDebugValue() == "1")
    assert(LuaHelper.GetServerDebugFileContent():find("Res_loading_show_img_type"))

    local first = R.LoadPrefabAsync("UI_Controls_Panel", function(template) Loaded = template.name end)
    assert(R.LoadPrefabAsync("UI_Controls_Panel") == first + 1)
    LuaHelper.GetResManager():PreloadPrefabListAsync({UI_Controls_Panel = 2}, function(pool) Pooled = pool end)
]]
game.waitFor("Loaded == 'UI_Controls_Panel' and Pooled")
local withPool = drive.objects()
drive.eval "LuaHelper.GetResManager():ClearPoolByList({UI_Controls_Panel = true})"
drive.frames(1)
assert(drive.objects() < withPool, "the pooled instance is still there")

game.demo("Resources")
drive.tap("Window/News")
drive.wait(function() return game.shows("brought up to date") end, 10)
drive.frames(30)
drive.screenshot("resources.png")

drive.tap("Window/Missing")
drive.wait(function() return game.shows("The download failed") end, 30)
drive.frames(2)
drive.screenshot("failed.png")
drive.tap("Button_Cancel")
drive.frames(30)
drive.tap("Window/Report")
drive.wait(function()
    local file = io.open("reports/files/report.txt", "rb")
    local report = file and file:read("*a")
    if file then file:close() end
    return report == "Client 1.0.1, scripts 1.0.1, channel 10001"
end, 30)
drive.frames(2)
drive.screenshot("report.png")
drive.eval [[FTPTool.Download("ftp://127.0.0.1:7003/report.txt")]]
local fetched = false
for _, line in ipairs(drive.log()) do
    fetched = fetched or line == "Client 1.0.1, scripts 1.0.1, channel 10001"
end
assert(fetched, "the report did not come back")
drive.tap("Window/Close")
game.waitFor("not UI_Resources_Panel.opened")
game.finish("%[DownloadManager%].*404")
