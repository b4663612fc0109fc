/*
 * Publishes the scrolling widgets to scripts. Each RIVOD_BINDING block takes a C++ type and gives
 * the members it lists the names by which scripts know them. The name is a separate string, so a
 * C++ member can be renamed without touching scripts as long as its string stays. A member that a
 * block leaves out is not published by that block. ReScrollRect also has callbacks that are bound
 * one by one outside its block.
 */
#include "binding/binding.h"
#include "widgets/carousels/enhanced_scroll_view.h"
#include "widgets/carousels/enhanced_scroll_view_2d.h"
#include "widgets/scroll/page_scroll_tool.h"
#include "widgets/scroll/scroll_view_layout.h"

namespace rivod::binding {

// The one class here bound over engine::ScrollRect; the others name engine::Component as their
// base. Its drag and pointer-exit handlers are functions, while the events are data members in
// pairs, a plain one and a WithParam one.
RIVOD_BINDING(ReScrollRectWrap) {
    Class<ReScrollRect, engine::ScrollRect>(state, "ReScrollRect")
        .Function<&ReScrollRect::OnBeginDrag>("OnBeginDrag")
        .Function<&ReScrollRect::OnEndDrag>("OnEndDrag")
        .Function<&ReScrollRect::OnDrag>("OnDrag")
        .Function<&ReScrollRect::OnPointerExit>("OnPointerExit")
        .Field<&ReScrollRect::OnPointerDown>("OnPointerDown")
        .Field<&ReScrollRect::OnPointerDownWithParam>("OnPointerDownWithParam")
        .Field<&ReScrollRect::OnPointerUp>("OnPointerUp")
        .Field<&ReScrollRect::OnPointerUpWithParam>("OnPointerUpWithParam")
        .Field<&ReScrollRect::OnPointerDrag>("OnPointerDrag")
        .Field<&ReScrollRect::OnPointerDragWithParam>("OnPointerDragWithParam")
        .Field<&ReScrollRect::OnExit>("OnExit")
        .Field<&ReScrollRect::OnExitWithParam>("OnExitWithParam");
}

// These callbacks carry the class name inside the string, because they stand outside the class
// block. They are separate from its entries: OnBeginDrag is a function there, OnScrollBeginDrag a
// callback here. A new event needs a plain line and a WithParam line to keep the pairs whole.
RIVOD_CALLBACK("ReScrollRect.OnScrollBeginDrag", ReScrollRect::OnScrollBeginDrag);
RIVOD_CALLBACK("ReScrollRect.OnScrollBeginDragWithParam", ReScrollRect::OnScrollBeginDragWithParam);
RIVOD_CALLBACK("ReScrollRect.OnScrollEndDrag", ReScrollRect::OnScrollEndDrag);
RIVOD_CALLBACK("ReScrollRect.OnScrollEndDragWithParam", ReScrollRect::OnScrollEndDragWithParam);
RIVOD_CALLBACK("ReScrollRect.OnScrollDrag", ReScrollRect::OnScrollDrag);
RIVOD_CALLBACK("ReScrollRect.OnScrollDragWithParam", ReScrollRect::OnScrollDragWithParam);
RIVOD_CALLBACK("ReScrollRect.OnScrollExit", ReScrollRect::OnScrollExit);
RIVOD_CALLBACK("ReScrollRect.OnScrollExitWithParam", ReScrollRect::OnScrollExitWithParam);

RIVOD_BINDING(SlideTypeWrap) {
    // The names are plain text and mention no enumerators, so a change to SlideType has to be
    // carried over to this list by hand.
    Enum<SlideType>(state, "SlideType").Values({"Left", "Right", "Up", "Down"});
}

RIVOD_BINDING(EnhancedScrollViewWrap) {
    using View = EnhancedScrollView;
    // CanSlide has nullptr in place of a getter, so scripts can set it but not read it. Its writes
    // go through SetCanSlide.
    Class<View, engine::Component>(state, "EnhancedScrollView")
        .Function<&View::InitScroll>("InitScroll", {0})
        .Function<&View::StartSliding>("StartSliding")
        .Function<&View::ShowColliders>("ShowColliders")
        .Function<&View::HideColliders>("HideColliders")
        .Function<&View::GetCenterObj>("GetCenterObj")
        .Function<&View::SetPageGrayState>("SetPageGrayState")
        .Field<&View::dragOffset>("dragOffset")
        .Field<&View::playTime>("playTime")
        .Field<&View::centerIndex>("centerIndex")
        .Field<&View::CenterFunc>("CenterFunc")
        .Field<&View::ClickFunc>("ClickFunc")
        .Property<nullptr, &View::SetCanSlide>("CanSlide");
}

RIVOD_BINDING(EnhancedScrollView2DWrap) {
    using View = EnhancedScrollView2D;
    // The fields are bound by pointer to the data member, so no setter of the view takes part when
    // a script writes selectIndex or shouldFilter.
    Class<View, engine::Component>(state, "EnhancedScrollView2D")
        .Function<&View::SetSelf>("SetSelf")
        .Function<&View::InitItems>("InitItems")
        .Function<&View::OnButtonClicked>("OnButtonClicked")
        .Function<&View::OnItemClicked>("OnItemClicked")
        .Function<&View::GetMoveFlag>("GetMoveFlag")
        .Field<&View::selectIndex>("selectIndex")
        .Field<&View::onInitializeItemLua>("onInitializeItemLua")
        .Field<&View::onItemSelectedLua>("onItemSelectedLua")
        .Field<&View::shouldFilter>("shouldFilter")
        .Field<&View::m_dirType>("m_dirType");
}

RIVOD_BINDING(PageScrollToolWrap) {
    // The strings keep the members' uneven capitals, onInitBottomItemLua beside
    // OnShowBottomItemLua. Evening them out would change the names that scripts use.
    Class<PageScrollTool, engine::Component>(state, "PageScrollTool")
        .Function<&PageScrollTool::SetSelf>("SetSelf")
        .Function<&PageScrollTool::OnLeftClick>("OnLeftClick")
        .Function<&PageScrollTool::OnRightClick>("OnRightClick")
        .Function<&PageScrollTool::OnBottomClick>("OnBottomClick")
        .Function<&PageScrollTool::InitPages>("InitPages")
        .Function<&PageScrollTool::SetSelectPage>("SetSelectPage")
        .Field<&PageScrollTool::onInitBottomItemLua>("onInitBottomItemLua")
        .Field<&PageScrollTool::OnShowBottomItemLua>("OnShowBottomItemLua");
}

RIVOD_BINDING(ScrollViewLayoutWrap) {
    using List = ScrollViewLayout;
    // The three drag handlers are functions, while startDragFunc and onDraggingFunc are fields.
    // The end of a drag has no such field.
    Class<List, engine::Component>(state, "ScrollViewLayout")
        .Function<&List::SetRefreshFunc>("SetRefreshFunc")
        .Function<&List::LerpToIndex>("LerpToIndex")
        .Function<&List::getClosestIndex>("getClosestIndex")
        .Function<&List::Create>("Create")
        .Function<&List::CreateWithGameobject>("CreateWithGameobject")
        .Function<&List::Reposition>("Reposition")
        .Function<&List::OnBeginDrag>("OnBeginDrag")
        .Function<&List::OnDrag>("OnDrag")
        .Function<&List::OnEndDrag>("OnEndDrag")
        .Field<&List::itemPrefab>("itemPrefab")
        .Field<&List::LayoutParent>("LayoutParent")
        .Field<&List::scroll>("scroll")
        .Field<&List::anchorObject>("anchorObject")
        .Field<&List::CanLerp>("CanLerp")
        .Field<&List::lerpType>("lerpType")
        .Field<&List::anchorIndex>("anchorIndex")
        .Field<&List::currentSelectIndex>("currentSelectIndex")
        .Field<&List::startDragFunc>("startDragFunc")
        .Field<&List::onDraggingFunc>("onDraggingFunc");
}

}  // namespace rivod::binding
