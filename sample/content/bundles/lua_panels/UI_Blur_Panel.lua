-- Whoever opens it takes the snapshot first, so that the panel itself is not in the picture.
local P = Panel.Define("UI_Blur_Panel")

function P:OnOpen()
    BlurShotManager.Lua_Mount(self.root, 0)
end

function P:OnClose()
    BlurShotManager.Lua_Remove()
end
