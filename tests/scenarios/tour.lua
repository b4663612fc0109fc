-- The whole sample as a player meets it, by taps: the logo, the patch, the login, a new role and the town; then every
-- entry of the menu, in English and in Chinese; a logout and a second login. Its pictures are the sample's catalogue.
local game = require "support.game"

local shot = 0
local function picture(name)
    shot = shot + 1
    drive.screenshot(("%02d_%s.png"):format(shot, name))
end

local function tap(path, seconds)
    game.waitToTap(path, seconds)
    drive.tap(path)
end

-- Entries that leave the game or the account; the end of the tour takes the way out by itself.
local LEAVES = {Drop = true, Kick = true, SwitchAccount = true, SignOut = true, Logout = true, Exit = true}

local function closeButton(panel)
    for _, path in ipairs({panel .. "/Window/Close", panel .. "/Close", panel .. "/Button_Close"}) do
        if drive.exists(path) then return path end
    end
end

--- Opens one entry through the menu, looks at it and leaves it the way a player would.
local function visit(group, demo, language)
    tap("Button_Menu")
    tap("Tab_" .. group.id)
    tap("Demo_" .. demo.id)
    if demo.panel then
        game.waitForPanel(demo.panel)
        drive.frames(30)
        picture(language .. "_" .. demo.id)
        -- A guided panel takes no tap beside the lit one, so its way out is the menu's own.
        local close = closeButton(demo.panel)
        if close then
            drive.tap(close)
            drive.frames(10)
        end
        if game.holds(demo.panel .. ".opened") then drive.eval("Demos.Close()") end
        drive.wait(function() return not game.holds(demo.panel .. ".opened") end, 10)
    else
        game.waitForScene()
        drive.frames(60)
        picture(language .. "_" .. demo.id)
        if drive.exists("UI_DemoBar_Panel/Button_Back") then drive.tap("UI_DemoBar_Panel/Button_Back") end
    end
    game.waitForScene()
    game.waitForPanel("UI_Hud_Panel")
end

--- The menu's own way out, and back to the login panel once the update check has run again.
local function logOut()
    tap("Button_Menu")
    tap("Tab_Account")
    tap("Demo_Logout")
    game.waitForLogin()
end

local function visitAll(language)
    local groups = drive.eval([[
        local names = {}
        for _, group in ipairs(Demos.groups) do
            local ids = {}
            for _, demo in ipairs(Demos.Of(group)) do ids[#ids + 1] = demo.id .. "=" .. (demo.panel or "") end
            names[#names + 1] = group.id .. ":" .. table.concat(ids, ",")
        end
        return table.concat(names, ";")]])
    for entry in groups:gmatch("[^;]+") do
        local id, demos = entry:match("([^:]+):(.*)")
        for item in demos:gmatch("[^,]+") do
            local demo, panel = item:match("([^=]+)=(.*)")
            if not LEAVES[demo] then visit({id = id}, {id = demo, panel = panel ~= "" and panel or nil}, language) end
        end
    end
end

-- The launch: the logo, then the update screen while the patch comes in.
drive.wait(function() return drive.exists("UI_Logo_Panel") end, 5)
drive.frames(2)
picture("logo")
drive.wait(function() return drive.exists("UI_ResUpdate_Panel") end, 10)
drive.frames(20)
picture("update")

game.waitForLogin()
picture("login")
game.login()
game.waitForTown()
drive.frames(60)
picture("town")
visitAll("en")

-- The second language, chosen in the settings, holds from the next login on.
tap("Button_Menu")
tap("Tab_Framework")
tap("Demo_Settings")
game.waitForPanel("UI_Settings_Panel")
tap("Window/Language/Chinese")
drive.frames(10)
picture("settings_chinese")
tap("UI_Settings_Panel/Window/Close")
logOut()
picture("login_again")
game.login()
game.waitForTown()
drive.frames(60)
picture("town_chinese")
visitAll("cn")

logOut()
game.finish()
