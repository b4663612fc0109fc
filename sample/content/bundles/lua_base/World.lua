-- Where the player is once logged in.
World = {}

function World.Enter()
    Panel.Open("UI_Hud_Panel")
end

function World.ShowHud(shown)
    if UI_Hud_Panel and UI_Hud_Panel.root then UI_Hud_Panel.root:SetActive(shown) end
end
