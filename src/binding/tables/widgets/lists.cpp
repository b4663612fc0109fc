#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "widgets/lists/diff_size_warp_content.h"
#include "widgets/lists/group_warp_content.h"
#include "widgets/lists/ring_wrap_content.h"
#include "widgets/lists/warp_content.h"

namespace rivod::binding {

RIVOD_BINDING(UIWarpContentWrap) {
    using List = UIWarpContent;
    using FiniteCellWidth = FiniteField<&List::cellWidth, "cell width", "", List>;
    using FiniteCellHeight = FiniteField<&List::cellHeight, "cell height", "", List>;
    using FiniteCellWidthSpace = FiniteField<&List::cellWidthSpace, "horizontal cell spacing", "", List>;
    using FiniteCellHeightSpace = FiniteField<&List::cellHeightSpace, "vertical cell spacing", "", List>;
    Class<List, engine::Component>(state, "UIWarpContent")
        .Function<&List::Init>("Init")
        .Function<&List::AddInitFunction>("AddInitFunction")
        .Function<&List::UpdateItem>("UpdateItem")
        .Function<&List::setUpdateRectItem>("setUpdateRectItem")
        .Function<&List::AddItem>("AddItem")
        .Function<&List::ClearItems>("ClearItems")
        .Function<&List::DelItem>("DelItem")
        .Function<&List::getLocalPositionByIndex>("getLocalPositionByIndex")
        .Function<&List::ResetPos>("ResetPos")
        .Function<&List::Refresh>("Refresh")
        .Function<&List::AimAtFirstPos>("AimAtFirstPos")
        .Function<&List::AimAtEndPos>("AimAtEndPos")
        .Function<&List::AimAtLastPos>("AimAtLastPos")
        .Function<&List::AimAtCenterPos>("AimAtCenterPos")
        .Function<&List::SetItemInView>("SetItemInView")
        .Field<&List::onInitializeItemLua>("onInitializeItemLua")
        .Field<&List::onBeginDragLua>("onBeginDragLua")
        .Field<&List::onStopLua>("onStopLua")
        .Field<&List::maxPerLine>("maxPerLine")
        .Property("cellWidth", &FiniteCellWidth::Read, &FiniteCellWidth::Write)
        .Property("cellHeight", &FiniteCellHeight::Read, &FiniteCellHeight::Write)
        .Property("cellWidthSpace", &FiniteCellWidthSpace::Read, &FiniteCellWidthSpace::Write)
        .Property("cellHeightSpace", &FiniteCellHeightSpace::Read, &FiniteCellHeightSpace::Write)
        .Field<&List::viewCount>("viewCount")
        .Field<&List::FixMaxCount>("FixMaxCount")
        .Field<&List::content>("content")
        .Property<&List::GetCurrentScrollPerLineIndex>("GetCurrentScrollPerLineIndex");
}

RIVOD_CALLBACK("UIWarpContent.OnInitializeItem", UIWarpContent::OnInitializeItem);
RIVOD_CALLBACK("UIWarpContent.OnStopFun", UIWarpContent::OnStopFun);
RIVOD_CALLBACK("UIWarpContent.OnStartDragFun", UIWarpContent::OnStartDragFun);

RIVOD_BINDING(UIGroupWarpContentWrap) {
    using List = UIGroupWarpContent;
    using FiniteCellHeight = FiniteField<&List::cellHeight, "cell height", "", List>;
    using FiniteHeaderHeight = FiniteField<&List::headerHeight, "header height", "", List>;
    Class<List, engine::Component>(state, "UIGroupWarpContent")
        .Function<&List::Init>("Init")
        .Function<&List::GetItemIndexInGroup>("GetItemIndexInGroup")
        .Function<&List::GetItemGroupId>("GetItemGroupId")
        .Function<&List::AddInitFunction>("AddInitFunction")
        .Function<&List::SetGroupOpen>("SetGroupOpen")
        .Function<&List::GetGroupCount>("GetGroupCount")
        .Function<&List::AddHeader>("AddHeader")
        .Function<&List::AddItem>("AddItem")
        .Function<&List::DelItem>("DelItem")
        .Function<&List::ResetPos>("ResetPos")
        .Function<&List::ClickHeader>("ClickHeader")
        .Function<&List::RefreshHeader>("RefreshHeader")
        .Function<&List::RefreshGroup>("RefreshGroup")
        .Function<&List::RefreshAll>("RefreshAll")
        .Field<&List::onInitializeItemLua>("onInitializeItemLua")
        .Field<&List::onBeginDragLua>("onBeginDragLua")
        .Field<&List::onStopLua>("onStopLua")
        .Property("cellHeight", &FiniteCellHeight::Read, &FiniteCellHeight::Write)
        .Property("headerHeight", &FiniteHeaderHeight::Read, &FiniteHeaderHeight::Write);
}

RIVOD_CALLBACK("UIGroupWarpContent.OnInitializeItem", UIGroupWarpContent::OnInitializeItem);
RIVOD_CALLBACK("UIGroupWarpContent.OnStopFun", UIGroupWarpContent::OnStopFun);
RIVOD_CALLBACK("UIGroupWarpContent.OnStartDragFun", UIGroupWarpContent::OnStartDragFun);

RIVOD_BINDING(UIRingWrapContentWrap) {
    using Ring = UIRingWrapContent;
    using FiniteRadius = FiniteField<&Ring::Radius, "radius", "", Ring>;
    using FiniteItemRadius = FiniteField<&Ring::ItemRadius, "item radius", "", Ring>;
    using FiniteStartAngle = FiniteField<&Ring::StartAngle, "start angle", "", Ring>;
    using FiniteStartOffsetAngle = FiniteField<&Ring::StartOffsetAngle, "start offset angle", "", Ring>;
    using FiniteEndOffsetAngle = FiniteField<&Ring::EndOffsetAngle, "end offset angle", "", Ring>;
    using FiniteOneItemAngle = FiniteField<&Ring::OneItemAngle, "item angle", "", Ring>;
    using FiniteItemOffsetAngle = FiniteField<&Ring::ItemOffsetAngle, "item offset angle", "", Ring>;
    Class<Ring, engine::Component>(state, "UIRingWrapContent")
        .Function<&Ring::SetDirection>("SetDirection")
        .Function<&Ring::SetShowType>("SetShowType")
        .Function<&Ring::UpdateItemData>("UpdateItemData")
        .Function<&Ring::InitItem>("InitItem")
        .Function<&Ring::ReCreateAll>("ReCreateAll")
        .Function<&Ring::AddItem>("AddItem")
        .Function<&Ring::DelItem>("DelItem")
        .Function<&Ring::ClearItems>("ClearItems")
        .Function<&Ring::RemoveItem>("RemoveItem")
        .Function<&Ring::UpdateItemPostion>("UpdateItemPostion")
        .Field<&Ring::onInitializeItemLua>("onInitializeItemLua")
        .Field<&Ring::onInitializeItemLuaSelf>("onInitializeItemLuaSelf")
        .Property("Radius", &FiniteRadius::Read, &FiniteRadius::Write)
        .Property("ItemRadius", &FiniteItemRadius::Read, &FiniteItemRadius::Write)
        .Property("StartAngle", &FiniteStartAngle::Read, &FiniteStartAngle::Write)
        .Property("StartOffsetAngle", &FiniteStartOffsetAngle::Read, &FiniteStartOffsetAngle::Write)
        .Property("EndOffsetAngle", &FiniteEndOffsetAngle::Read, &FiniteEndOffsetAngle::Write)
        .Property("OneItemAngle", &FiniteOneItemAngle::Read, &FiniteOneItemAngle::Write)
        .Property("ItemOffsetAngle", &FiniteItemOffsetAngle::Read, &FiniteItemOffsetAngle::Write)
        .Field<&Ring::ViewItemNum>("ViewItemNum");
}

RIVOD_CALLBACK("UIRingWrapContent.OnInitializeItem", UIRingWrapContent::OnInitializeItem);

RIVOD_BINDING(UIDiffSizeWarpContentWrap) {
    using List = UIDiffSizeWarpContent;
    using FiniteSpacing = FiniteField<&List::spacing, "spacing", "", List>;
    Class<List, engine::Component>(state, "UIDiffSizeWarpContent")
        .Function<&List::SetSelf>("SetSelf")
        .Function<Overload<int, engine::Vector2, int>(&List::AddItem)>("AddItem", {int{List::kShown}})
        .Function<&List::Refresh>("Refresh")
        .Function<&List::ClearItems>("ClearItems")
        .Function<&List::OnPointerClick>("OnPointerClick")
        .Function<&List::OnClick>("OnClick")
        .Function<&List::OnProgress>("OnProgress")
        .Field<&List::layout>("layout")
        .Property("spacing", &FiniteSpacing::Read, &FiniteSpacing::Write)
        .Field<&List::needMoveTop>("needMoveTop")
        .Field<&List::lstData>("lstData")
        .Field<&List::lstTopData>("lstTopData")
        .Field<&List::itemPrefab>("itemPrefab")
        .Field<&List::alignment>("alignment")
        .Field<&List::onInitializeItemLua>("onInitializeItemLua")
        .Field<&List::onLoadHistoryItemLua>("onLoadHistoryItemLua")
        .Field<&List::onHistoryAddLua>("onHistoryAddLua")
        .Field<&List::onLoadNewItemLua>("onLoadNewItemLua")
        .Field<&List::onNewItemAddLua>("onNewItemAddLua")
        .Property<&List::GetScrollRect>("_ScrollRect")
        .Property<&List::GetContent>("_Content");
}

RIVOD_CALLBACK("UIDiffSizeWarpContent.OnInitializeItem", UIDiffSizeWarpContent::OnInitializeItem);
RIVOD_CALLBACK("UIDiffSizeWarpContent.OnLoadHistoryItem", UIDiffSizeWarpContent::OnLoadHistoryItem);

}  // namespace rivod::binding
