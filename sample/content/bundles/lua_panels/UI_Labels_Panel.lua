local P = Panel.Define("UI_Labels_Panel")

local Vector3 = HostEngine.Vector3

-- They stand where a line of sight this far below the middle of the picture meets the ground.
local LOOK_DOWN = 0.25
local DYES = 3

function P:OnOpen()
    -- The props come with the template, so that its label can refer to them, and move out into the world.
    self.props = self:Find("Props")
    local stage, camera = self.props.transform, HostEngine.Camera.main.transform
    stage:SetParent(nil, false)
    local sight = camera.forward - camera.up * LOOK_DOWN
    stage.position = camera.position - sight * (camera.position.y / sight.y)
    stage.eulerAngles = Vector3.New(0, camera.eulerAngles.y, 0)
    self.props:SetActive(true)

    local chest, glow = stage:Find("Chest").sceneObject, MaterialTool.LoadFromResource("Material/Glow")
    local glowing, dye = false, 0
    self:OnClick("Buttons/Glow", function()
        glowing = not glowing
        local change = glowing and MaterialTool.AddMaterial or MaterialTool.RemoveMaterial
        change(chest, glow)
    end)
    self:OnClick("Buttons/Dye", function()
        dye = (dye + 1) % DYES
        stage:Find("Orb"):GetComponent(MaterialHolder):SetRenderMat(dye)
    end)
    self:OnClick("Buttons/Loot", function()
        local coin = self:Find("Coin")
        coin:SetActive(true)
        Glide.TweenGameObjectTranslatePosToScreen.Begin(coin, chest, self:Find("Purse")):WhenFinished(function() coin:SetActive(false) end)
    end)
end

function P:OnClose()
    HostEngine.Object.Destroy(self.props)
end
