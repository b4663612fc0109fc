local P = Panel.Define("UI_Dialogue_Panel")

local Vector2, Vector3 = HostEngine.Vector2, HostEngine.Vector3

local models = LuaHelper.GetShowUIModel()

local LETTERS_PER_SECOND = 40
local MODEL_SIDE = 1

local function FramingOf(speaker)
    return speaker.framing or {
        scale = 100, size = Vector2.New(560, 560), textureRatio = 1, samples = 2,
        position = Vector2.New(speaker.onRight and 340 or -340, 110), yaw = speaker.onRight and 205 or 155,
        modelPosition = Vector3.New(0, speaker.isUnit and -0.7 or -1.15, 2.2),
    }
end

function P:OnOpen()
    self.typewriter = self:Find("Box/Line", DramaWordPlay)
    self.typewriter.onPlayFinishedLua = function() self:OnTyped() end
    self:OnClick("Screen", self.OnTap)
    for i = 1, 2 do self:OnClick("Choices/Choice" .. i, function() self.line.onDone(self.line.choices[i]) end) end
    if self.line then self:ShowLine() end
end

function P:OnClose()
    self:RemovePortrait()
    self.line = nil
end

--- `onDone` gets the choice that the player made, or nothing for a line without any.
function P:Say(speaker, text, choices, onDone)
    self.line = {speaker = speaker, text = Tr(text), choices = choices, onDone = onDone}
    if self.opened then self:ShowLine() end
end

function P:EndLine()
    self.line = nil
    if not self.opened then return end
    self:Find("Box/More"):SetActive(false)
    self:Find("Choices"):SetActive(false)
end

function P:ShowLine()
    self:SetText("Box/Speaker/Text", self.line.speaker.name)
    self:SetText("Box/Line", "")
    self.typewriter:PlayDrama(self.line.text, LETTERS_PER_SECOND)
    self:ShowPortrait(self.line.speaker)
end

function P:IsLineComplete()
    return self.line and self:Find("Box/Line", HostEngine.UI.Text).text == self.line.text
end

-- The typewriter may report twice, and the second time the next line may have begun.
function P:OnTyped()
    if not self:IsLineComplete() then return end
    self.line.typed = true
    for i, choice in ipairs(self.line.choices or {}) do self:SetText("Choices/Choice" .. i .. "/Text", choice.text) end
    self:Find(self.line.choices and "Choices" or "Box/More"):SetActive(true)
end

function P:OnTap()
    if not self.line then return end
    if not self.line.typed then return self.typewriter:ShowAllText() end
    if not self.line.choices then self.line.onDone() end
end

function P:ShowPortrait(speaker)
    self:RemovePortrait()
    local framing, portrait = FramingOf(speaker), self:Find("Portrait")
    portrait.transform.sizeDelta, portrait.transform.anchoredPosition = framing.size, framing.position
    RTCameraCtrl.antiAliasing = framing.samples
    local pixels = framing.size * framing.textureRatio
    local shown = {}
    self.portrait = shown
    shown.id = models:CreateUIModelRT(
        MODEL_SIDE, speaker.model, false, framing.scale, framing.modelPosition, Vector3.New(0, framing.yaw, 0), nil, pixels.x, pixels.y,
        portrait:GetComponent(HostEngine.UI.RawImage), true, function()
            -- A model can't be removed while it loads.
            if self.portrait ~= shown then models:RemoveModelDoll(shown.id) end
        end)
end

function P:RemovePortrait()
    if not self.portrait then return end
    models:RemoveModelDoll(self.portrait.id)
    self.portrait = nil
    self:Find("Portrait"):SetActive(false)
end
