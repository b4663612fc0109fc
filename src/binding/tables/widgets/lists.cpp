#include "binding/binding.h"
#include "widgets/lists/diff_size_warp_content.h"
#include "widgets/lists/group_warp_content.h"
#include "widgets/lists/ring_wrap_content.h"
#include "widgets/lists/warp_content.h"

namespace rivod::binding {

RIVOD_BINDING(UIWarpContentWrap) {
    using List = UIWarpContent;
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
        .Field<&List::cellWidth>("cellWidth")
        .Field<&List::cellHeight>("cellHeight")
        .Field<&List::cellWidthSpace>("cellWidthSpace")
        .Field<&List::cellHeightSpace>("cellHeightSpace")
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
        .Field<&List::cellHeight>("cellHeight")
        .Field<&List::headerHeight>("headerHeight");
}

RIVOD_CALLBACK("UIGroupWarpContent.OnInitializeItem", UIGroupWarpContent::OnInitializeItem);
RIVOD_CALLBACK("UIGroupWarpContent.OnStopFun", UIGroupWarpContent::OnStopFun);
RIVOD_CALLBACK("UIGroupWarpContent.OnStartDragFun", UIGroupWarpContent::OnStartDragFun);

RIVOD_BINDING(UIRingWrapContentWrap) {
    using Ring = UIRingWrapContent;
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
        .Field<&Ring::Radius>("Radius")
        .Field<&Ring::ItemRadius>("ItemRadius")
        .Field<&Ring::StartAngle>("StartAngle")
        .Field<&Ring::StartOffsetAngle>("StartOffsetAngle")
        .Field<&Ring::EndOffsetAngle>("EndOffsetAngle")
        .Field<&Ring::OneItemAngle>("OneItemAngle")
        .Field<&Ring::ItemOffsetAngle>("ItemOffsetAngle")
        .Field<&Ring::ViewItemNum>("ViewItemNum");
}

RIVOD_CALLBACK("UIRingWrapContent.OnInitializeItem", UIRingWrapContent::OnInitializeItem);

RIVOD_BINDING(UIDiffSizeWarpContentWrap) {
    using List = UIDiffSizeWarpContent;
    Class<List, engine::Component>(state, "UIDiffSizeWarpContent")
        .Function<&List::SetSelf>("SetSelf")
        .Function<Overload<int, engine::Vector2, int>(&List::AddItem)>("AddItem", {int{List::kShown}})
        .Function<&List::Refresh>("Refresh")
        .Function<&List::ClearItems>("ClearItems")
        .Function<&List::OnPointerClick>("OnPointerClick")
        .Function<&List::OnClick>("OnClick")
        .Function<&List::OnProgress>("OnProgress")
        .Field<&List::layout>("layout")
        .Field<&List::spacing>("spacing")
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
