-- Dives behind a dissolving picture of the screen, and takes photos.
local P = Panel.Define("UI_Lagoon_Panel")

local ABOVE, BELOW = HostEngine.Vector3.New(0, 5, -35), HostEngine.Vector3.New(0, -4.6, -35)
local DISSOLVE_SECONDS = 0.9

local function MoveCamera(position)
    LuaHelper.GetGameManager():GetGameModule("CameraModule").Pos = position
end

function P:OnOpen()
    self.lagoon = SceneSchedulerNative.Find("Lagoon")
    self.lagoon:SendMessage("LoadLightmaps")
    self.mask = self.root:GetComponent(UI_MaskScreenSwitch_Update)
    self.below = false
    MoveCamera(ABOVE)
    self:OnClick("Dive", self.Dive)
    self:OnClick("Photo", function() self:ShowPhoto(true) end)
    self:OnClick("Frame", function() self:ShowPhoto(false) end)
end

function P:OnClose()
    UpdateBeat:Remove(self.Dissolve, self)
    self:ShowPhoto(false)
end

function P:Dive()
    UpdateBeat:Remove(self.Dissolve, self)
    self.mask:TryPlay(function()
        self.below = not self.below
        self:ShowPhoto(false)
        self:SetText("Dive/Text", self.below and "Surface|上浮" or "Dive|下潜")
        MoveCamera(self.below and BELOW or ABOVE)
        self.mask.Step = 0
        UpdateBeat:Add(self.Dissolve, self)
    end)
end

function P:Dissolve()
    self.mask.Step = self.mask.Step + HostEngine.Time.deltaTime / DISSOLVE_SECONDS
    if self.mask.Step < 1 then return end
    UpdateBeat:Remove(self.Dissolve, self)
    self.mask:MakeTextureTransparent()
end

function P:ShowPhoto(shown)
    self.lagoon:SendMessage(shown and "Freeze" or "Thaw")
    self:Find("Frame"):SetActive(shown)
end
