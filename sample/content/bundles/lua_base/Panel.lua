-- What the sample's panels have in common. The host finds a panel's module by the name of its object.
Panel = {}
Panel.__index = Panel

local PanelManager = HostFramework.PanelManager
local Text = HostEngine.UI.Text

local LANGUAGE_CODE_TEXT = 9000
local chinese = LanguageService.Instance:GetFromFile(TextType.INTERFACE, LANGUAGE_CODE_TEXT) == "cn"

--- Picks the player's language from "English|中文". A text without a bar stands for both.
function Tr(text)
    local english, translated = text:match("^(.-)|(.*)$")
    return chinese and translated or english or text
end

function Panel.Define(name)
    local panel = setmetatable({name = name}, Panel)
    function panel.Awake(root)
        panel.root = root
        panel.behaviour = root:GetComponent(HostFramework.LuaBehaviour)
        Panel.Translate(root)
        if panel:Has("Window/Close") then panel:OnClick("Window/Close", panel.Close) end
    end
    -- A closed panel lasts until the end of the frame, by when its successor may be open.
    function panel.OnDestroy()
        if panel.root and not panel.root.activeInHierarchy then panel:Forget() end
    end
    _G[name] = panel
    return panel
end

--- Opens the panel unless it is open or on its way, and gives its module. The arguments go to its OnOpen.
function Panel.Open(name, ...)
    require("Panels/" .. name)
    local panel, arguments, count = _G[name], {...}, select("#", ...)
    panel.wanted = true
    if panel.root or panel.loading then return panel end
    panel.loading = true
    PanelManager.CreatePanel(name, function()
        panel.loading = false
        if not panel.wanted then return panel:Close() end
        panel.opened = true
        panel:OnOpen(unpack(arguments, 1, count))
    end, nil)
    return panel
end

function Panel.Translate(object)
    local labels = object:GetComponentsInChildren(Text, true)
    for i = 0, #labels - 1 do
        local text = labels[i].text
        if text:find("|", 1, true) then labels[i].text = Tr(text) end
    end
end

function Panel:OnOpen() end
function Panel:OnClose() end

function Panel:Close()
    local root = self.root
    self:Forget()
    -- Or a list that is still moving would call back in the rest of this frame.
    if root then root:SetActive(false) end
    PanelManager.ClosePanelUI(root)
end

function Panel:Forget()
    self.wanted = false
    if self.opened then
        self.opened = false
        self:OnClose()
    end
    self.root, self.behaviour = nil, nil
end

function Panel:Has(path)
    return self.root.transform:Find(path) ~= nil
end

--- The object at a path or, with a class, its component. Wherever a path is asked for, an object will do too.
function Panel:Find(path, class)
    local object = path
    if type(path) == "string" then
        local node = self.root.transform:Find(path) or error(self.name .. " has no " .. path, 2)
        object = node.sceneObject
    end
    return class and object:GetComponent(class) or not class and object or nil
end

--- Calls `onClick(self, control)`, for a toggle `onClick(self, control, isOn)`.
function Panel:OnClick(path, onClick)
    self.behaviour:AddClick(self:Find(path), onClick, self, false)
end

function Panel:SetText(path, text)
    self:Find(path, Text).text = Tr(tostring(text))
end
