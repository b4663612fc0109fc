--- A scene that is shown together with a panel.
local function Scene(id, title, alias, scene, panel)
    return {id = id, title = title, close = World.ReturnToTown, open = function()
        World.GoTo(alias, scene, function() Panel.Open(panel) end, function() _G[panel]:Close() end)
    end}
end

return {
    Scene("Actors", "Actors and bubbles|角色与气泡", 50, "Scenes_Stage", "UI_Stage_Panel"),
    Scene("Models", "Models in panels|界面模型", 51, "Scenes_Studio", "UI_Models_Panel"),
}
