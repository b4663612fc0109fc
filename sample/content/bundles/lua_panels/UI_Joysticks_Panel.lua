local P = Panel.Define("UI_Joysticks_Panel")

local Clamp, RectTransform = HostEngine.Mathf.Clamp, HostEngine.RectTransform

-- Units a second for each unit of the stick's travel.
local SPEED = 4
local REACH = HostEngine.Vector2.New(226, 156)

function P:OnOpen()
    self.pads = {self:Find("Window/Floating/Pad", Joypad.SimpleJoystick), self:Find("Window/Fixed/Pad", Joypad.SimpleJoystick)}
    self.panKnob = self:Find("Window/Pan/Base/Stick", RectTransform)
    self.hero = self:Find("Window/Meadow/Hero", RectTransform)
    UpdateBeat:Add(self.Walk, self)
end

function P:OnClose()
    UpdateBeat:Remove(self.Walk, self)
end

--- The virtual axes are the host's to read, so the script goes by where the sticks stand.
function P:Walk()
    local travel = self.panKnob.anchoredPosition
    for _, pad in ipairs(self.pads) do
        travel = travel + pad.Stick.rectTransform.anchoredPosition - pad.JoystickBase.rectTransform.anchoredPosition
    end
    local place = self.hero.anchoredPosition + travel * (SPEED * HostEngine.Time.deltaTime)
    self.hero.anchoredPosition = HostEngine.Vector2.New(Clamp(place.x, -REACH.x, REACH.x), Clamp(place.y, -REACH.y, REACH.y))
end
