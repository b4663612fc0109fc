-- The menu's entries. Each group's file lists its own: a panel to open, or a pair of functions.
Demos = {
    groups = {
        {id = "Scenes", title = "Places|场景"},
        {id = "Battle", title = "Battle|战斗"},
        {id = "Characters", title = "Characters|角色"},
        {id = "Interface", title = "Interface|界面"},
        {id = "Widgets", title = "Widgets|控件"},
        {id = "Framework", title = "Services|服务"},
        {id = "Account", title = "Account|账号"},
    },
}

function Demos.Of(group)
    return require("Demo/" .. group.id)
end

local function Find(id)
    for _, group in ipairs(Demos.groups) do
        for _, demo in ipairs(Demos.Of(group)) do
            if demo.id == id then return demo end
        end
    end
    error("there is no demo " .. id)
end

function Demos.Open(id)
    Demos.Close()
    local demo = Find(id)
    Demos.current = demo
    if demo.panel then return Panel.Open(demo.panel) end
    -- Something to leave needs a way back; a plain action doesn't.
    if demo.close then
        Panel.Open("UI_DemoBar_Panel", demo.title)
        World.ShowHud(false)
    end
    demo.open()
end

function Demos.Close()
    local demo = Demos.current
    Demos.current = nil
    if demo and demo.panel then
        _G[demo.panel]:Close()
    elseif demo and demo.close then
        UI_DemoBar_Panel:Close()
        demo.close()
        World.ShowHud(true)
    end
end
