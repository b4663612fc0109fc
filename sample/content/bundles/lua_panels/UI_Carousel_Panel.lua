local P = Panel.Define("UI_Carousel_Panel")

local Goods = require "Demo/Goods"
local POSITIVE, NEGATIVE = 1, 2
local CARDS, PAGES, PER_PAGE = 13, 4, 5

function P:OnOpen()
    self:SetUpCarousel()
    self:SetUpPages()
end

function P:SetUpCarousel()
    local carousel = self:Find("Window/Carousel/Viewport/Cards", EnhancedScrollView2D)
    carousel.onInitializeItemLua = function(card, index)
        Goods.Show(card, index)
        Goods.OnTap(card, function() carousel:OnItemClicked(card.name) end)
    end
    carousel.onItemSelectedLua = function(_, index, settled)
        self:SetText("Window/Choice", Tr("Chosen: |已选择：") .. (settled and Goods.Name(index) or "…"))
    end
    carousel:InitItems(CARDS)
    self:OnClick("Window/Next", function() carousel:OnButtonClicked(POSITIVE) end)
    self:OnClick("Window/Previous", function() carousel:OnButtonClicked(NEGATIVE) end)
end

function P:SetUpPages()
    local cells = self:Find("Window/Book/Viewport", UIWarpContent)
    cells.onInitializeItemLua = Goods.Show
    cells:Init(PAGES * PER_PAGE)

    local book = self:Find("Window/Book", PageScrollTool)
    book.onInitBottomItemLua = function(dot, page)
        dot.name = "Dot" .. page
        Goods.OnTap(dot, function() book:OnBottomClick(page) end)
    end
    book.OnShowBottomItemLua = function(dot, page, current)
        Util.Child(dot, "On"):SetActive(current)
        if current then self:SetText("Window/Page", Tr("Page %d of %d|第 %d / %d 页"):format(page + 1, PAGES)) end
    end
    book:InitPages(PAGES)
    self:OnClick("Window/NextPage", function() book:OnLeftClick() end)
    self:OnClick("Window/PreviousPage", function() book:OnRightClick() end)
end
