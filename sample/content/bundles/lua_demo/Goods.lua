-- Made-up data for the lists: the icon table's items, over and over.
local Goods = {}

local ICON_TABLE = 1
local NAMES = {
    "Coin|金币", "Gem|宝石", "Potion|药水", "Elixir|灵药", "Sword|宝剑", "Shield|盾牌", "Key|钥匙", "Scroll|卷轴",
    "Egg|宠物蛋", "Apple|苹果", "Orb|宝珠", "Star|星星", "Heart|爱心",
}

function Goods.Name(index)
    return Tr(NAMES[index % #NAMES + 1])
end

--- Fills the children "Icon" and "Text" of an item, the latter with the good's name unless a caption is given.
function Goods.Show(item, index, caption)
    local icon = item.transform:Find("Icon"):GetComponent(HostEngine.UI.Image)
    UITools.SetImageSprite(icon, ICON_TABLE, index % #NAMES + 1, 0)
    item.transform:Find("Text"):GetComponent(HostEngine.UI.Text).text = tostring(caption or Goods.Name(index))
end

--- Gives an item's button this one listener, whatever the item showed before.
function Goods.OnTap(item, onTap)
    local click = item:GetComponent(HostEngine.UI.Button).onClick
    click:RemoveAllListeners()
    click:AddListener(onTap)
end

return Goods
