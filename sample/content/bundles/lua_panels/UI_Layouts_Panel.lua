local P = Panel.Define("UI_Layouts_Panel")

local Sprites = require "Base/Sprites"

local Image, Vector3 = HostEngine.UI.Image, HostEngine.Vector3
local KINDS = {{"Items|物品", Sprites.Item}, {"Friends|伙伴", Sprites.Head}, {"Skills|技能", Sprites.Skill}}
local HINTS = {
    Bag = "Tap a cell to choose it.|点击格子选中。", Chapters = "Drag up and down.|上下拖动。",
    Isles = "Tap an isle to mark it.|点击小岛做标记。", Swipe = "Drag the card to either side.|向两侧拖动卡片。",
}
local CHAPTERS, ISLES = 9, 5
-- The helper puts three chapters above the middle and five below.
local COLUMN_MIDDLE = HostEngine.Vector2.New(0, -85)
local ABOVE_ISLE = Vector3.New(0, 40, 0)
local SWIPE_DISTANCE = 150

function P:OnOpen()
    self:SetUpBag()
    self:SetUpIsles()
    self:SetUpSwipe()
    for tab, hint in pairs(HINTS) do
        self:OnClick("Window/Tabs/" .. tab, function()
            self:Say(hint)
            if tab == "Chapters" then self:LayOutChapters() end
        end)
    end
    self:Say(HINTS.Bag)
end

function P:Say(text, ...)
    self:SetText("Window/Hint", Tr(text):format(...))
end

function P:SetUpBag()
    self.chosen = nil
    local grid, kinds = self:Find("Window/Bag/Grid", PrefabHelper), self:Find("Window/Bag/Kind", DropDownHelper)
    grid:SetSelf(self)
    grid.onInitializeItemLua = self.FillCell
    for i, kind in ipairs(KINDS) do kinds:AddOption(Tr(kind[1]), i == 1, i == #KINDS) end
    local function Show(index)
        local sprites = KINDS[index + 1][2]
        self:Choose(nil)
        grid:CheckAndCreateObjs(sprites.count, sprites.table)
    end
    kinds.OnOptionsChanged = Show
    Show(kinds:GetDropDownValue())
end

function P:FillCell(cell, index, spriteTable)
    cell.name = "Cell" .. index
    UITools.SetImageSpriteGo(cell, spriteTable, index + 1, 0, "content")
    local click = cell:GetComponent(PointerTrigger).OnClick
    click:RemoveAllListeners()
    click:AddListener(function() self:Choose(cell) end)
end

function P:Choose(cell)
    if self.chosen then self.chosen:SendMessage("unChoosed") end
    self.chosen = cell
    self:Find("Window/Bag/Chosen"):SetActive(cell ~= nil)
    if not cell then return end
    cell:SendMessage("onChoosed")
    self:Find("Window/Bag/Chosen", Image).sprite = cell.transform:Find("content"):GetComponent(Image).sprite
end

function P:LayOutChapters()
    local column = self:Find("Window/Chapters/Viewport/Column")
    local chapters = column:GetComponent(PrefabHelper)
    chapters.onInitializeItemLua = function(chapter, index)
        chapter.name = "Chapter" .. index
        self:SetText(chapter.transform:Find("Text").sceneObject, Tr("Chapter %d|第 %d 章"):format(index + 1))
    end
    chapters:CheckAndCreateObjs(CHAPTERS)
    chapters:ResetObjPos(CHAPTERS)
    column.transform.anchoredPosition = COLUMN_MIDDLE
    column:GetComponent(AnimationCurveHelper):SetAnimationCurveData(self:Find("Window/Chapters/Viewport"))
end

function P:SetUpIsles()
    local map, pins = self:Find("Window/Isles", UIIsleCtrl), {}
    local scroll = map:GetComponent(HostEngine.UI.ScrollRect)
    map.CellScrolledAction = function()
        self:Say("%d%% of the way east.|已向东 %d%%。", HostEngine.Mathf.Clamp01(scroll.normalizedPosition.x) * 100)
    end
    for i = 0, ISLES - 1 do
        self:OnClick("Window/Isles/Viewport/Content/Isle" .. i, function(_, isle)
            map:ReleasePointer(pins[i])
            pins[i] = not pins[i] and map:GetPointer() or nil
            if pins[i] then pins[i].transform.localPosition = isle.transform.localPosition + ABOVE_ISLE end
        end)
    end
end

function P:SetUpSwipe()
    local card, head, kept = self:Find("Window/Swipe/Card", Glide.MyDragObject), 0, 0
    local function Next()
        head = head % Sprites.Head.count + 1
        UITools.SetImageSpriteGo(card.sceneObject, Sprites.Head.table, head, 0, "Icon")
    end
    card.DragUpFunc = function(position)
        if math.abs(position.x) < SWIPE_DISTANCE then return end
        if position.x > 0 then kept = kept + 1 end
        self:Say("%d kept.|已留下 %d 个。", kept)
        Next()
    end
    Next()
end
