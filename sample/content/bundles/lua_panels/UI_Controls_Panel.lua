local P = Panel.Define("UI_Controls_Panel")

local UI = HostEngine.UI

local SERVERS = {"Meadow|草原", "Island|海岛", "Summit|雪山", "Desert|沙漠", "Forest|森林", "Volcano|火山"}

function P:OnOpen()
    local names = {}
    for i, name in ipairs(SERVERS) do names[i] = Tr(name) end
    local server = self:Find("Window/Server", UI.Dropdown)
    server:ClearOptions()
    server:AddOptions(names)

    local rows = self:Find("Window/List/Viewport/Content").transform
    for i = 0, rows.childCount - 1 do
        local row = rows:GetChild(i).sceneObject
        self:OnClick(row, function() self:Find("Window/Name", UI.InputField).text = row:GetComponentInChildren(UI.Text).text end)
    end
    self:OnClick("Window/Buttons/Ok", function()
        self:Find("Window/Notes", UI.InputField).text = Tr("%s, on %s, volume %d|%s，%s，音量 %d"):format(
            self:Find("Window/Name", UI.InputField).text, names[server.value + 1], self:Find("Window/Volume", UI.Slider).value)
    end)
end
