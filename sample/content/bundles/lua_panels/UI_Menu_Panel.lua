local P = Panel.Define("UI_Menu_Panel")

local Object = HostEngine.Object

function P:OnOpen()
    self.entries = {}
    for _, group in ipairs(Demos.groups) do
        local tab = self:AddButton("Tab", "Window/Tabs", "Tab_" .. group.id, group.title)
        self:OnClick(tab, function() self:Show(group) end)
    end
    self:Show(self.group or Demos.groups[1])
end

function P:AddButton(template, parent, name, title)
    local button = Object.Instantiate(self:Find("Templates/" .. template), self:Find(parent).transform)
    button.name = name
    self:SetText(button.transform:Find("Text").sceneObject, title)
    return button
end

function P:Show(group)
    self.group = group
    for _, other in ipairs(Demos.groups) do
        self:Find("Window/Tabs/Tab_" .. other.id, HostEngine.UI.Button).interactable = other ~= group
    end
    for _, entry in ipairs(self.entries) do
        self.behaviour:RemoveClick(entry)
        Object.DestroyImmediate(entry)
    end
    self.entries = {}
    for i, demo in ipairs(Demos.Of(group)) do
        self.entries[i] = self:AddButton("Entry", "Window/Entries", "Demo_" .. demo.id, demo.title)
        self:OnClick(self.entries[i], function()
            self:Close()
            Demos.Open(demo.id)
        end)
    end
end
