#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "ui/adaptation/ui_screen_adapter.h"
#include "ui/controls/drop_down_helper.h"
#include "ui/controls/hollow_out_mask.h"
#include "ui/controls/isle_ctrl.h"
#include "ui/controls/markers.h"
#include "ui/controls/my_drag_object.h"
#include "ui/layout/animation_curve_helper.h"
#include "ui/layout/prefab_helper.h"
#include "ui/layout/smooth_translate_sort.h"

namespace rivod::binding {

using engine::Component;

RIVOD_BINDING(HostEngine_UI_HollowOutMaskWrap) {
    Class<HollowOutMask, engine::Graphic>(state, "HostEngine.UI.HollowOutMask")
        .Function<&HollowOutMask::SetTarget>("SetTarget")
        .Field<&HollowOutMask::IsHollowEvent>("IsHollowEvent")
        .Constant("Sqrt2", 1.41421353816986);
}

RIVOD_BINDING(NoDrawBlockWrap) {
    Class<NoDrawBlock, engine::Graphic>(state, "NoDrawBlock");
}

RIVOD_BINDING(DropDownHelperWrap) {
    Class<DropDownHelper, Component>(state, "DropDownHelper")
        .Function<&DropDownHelper::AddOption>("AddOption")
        .Function<&DropDownHelper::GetDropDownValue>("GetDropDownValue")
        .Function<&DropDownHelper::SetValue>("SetValue")
        .Field<&DropDownHelper::OnOptionsChanged>("OnOptionsChanged");
}

RIVOD_BINDING(Glide_MyDragObjectWrap) {
    using FiniteCurrPos = FiniteField<&MyDragObject::currPos, "position", "", MyDragObject>;
    using FiniteDropGoBackTime = FiniteField<&MyDragObject::DropGoBackTime, "return time", "", MyDragObject>;
    Class<MyDragObject, Component>(state, "Glide.MyDragObject")
        .Function<&MyDragObject::OnEnable>("OnEnable")
        .Function<&MyDragObject::OnBeginDrag>("OnBeginDrag")
        .Function<&MyDragObject::OnDrag>("OnDrag")
        .Function<&MyDragObject::OnEndDrag>("OnEndDrag")
        .Function<&MyDragObject::OnPointerUp>("OnPointerUp")
        .Property("currPos", &FiniteCurrPos::Read, &FiniteCurrPos::Write)
        .Property("DropGoBackTime", &FiniteDropGoBackTime::Read, &FiniteDropGoBackTime::Write)
        .Field<&MyDragObject::StartDragFunc>("StartDragFunc")
        .Field<&MyDragObject::StartFuncParam1>("StartFuncParam1")
        .Field<&MyDragObject::DestroyFunc>("DestroyFunc")
        .Field<&MyDragObject::DestroyFuncParam1>("DestroyFuncParam1")
        .Field<&MyDragObject::DestroyFuncParam2>("DestroyFuncParam2")
        .Field<&MyDragObject::DistanceFunc>("DistanceFunc")
        .Field<&MyDragObject::DistanceFuncParam1>("DistanceFuncParam1")
        .Field<&MyDragObject::DistanceFuncParam2>("DistanceFuncParam2")
        .Field<&MyDragObject::MouseUpFunc>("MouseUpFunc")
        .Field<&MyDragObject::MouseUpParam>("MouseUpParam")
        .Field<&MyDragObject::isTrigger>("isTrigger")
        .Field<&MyDragObject::DragUpFunc>("DragUpFunc");
}

RIVOD_BINDING(PointerTriggerWrap) {
    Class<PointerTrigger, Component>(state, "PointerTrigger")
        .Function<&PointerTrigger::OnPointerClick>("OnPointerClick")
        .Field<&PointerTrigger::OnClick>("OnClick");
}

RIVOD_BINDING(UIIsleCtrlWrap) {
    Class<UIIsleCtrl, Component>(state, "UIIsleCtrl")
        .Function<&UIIsleCtrl::GetPointer>("GetPointer")
        .Function<&UIIsleCtrl::ReleasePointer>("ReleasePointer")
        .Field<&UIIsleCtrl::CellScrolledAction>("CellScrolledAction");
}

RIVOD_BINDING(UIScreenAdapterWrap) {
    Class<UIScreenAdapter, Component>(state, "UIScreenAdapter").Function<&UIScreenAdapter::AdaptScreen>("AdaptScreen");
}

RIVOD_BINDING(AnimationCurveHelperWrap) {
    Class<AnimationCurveHelper, Component>(state, "AnimationCurveHelper")
        .Function<&AnimationCurveHelper::SetAnimationCurveData>("SetAnimationCurveData")
        .Function<&AnimationCurveHelper::OpenDebugMode>("OpenDebugMode")
        .Field<&AnimationCurveHelper::positionCurve>("positionCurve");
}

RIVOD_BINDING(PrefabHelperWrap) {
    Class<PrefabHelper, Component>(state, "PrefabHelper")
        .Function<&PrefabHelper::SetSelf>("SetSelf")
        .Function<&PrefabHelper::CheckAndCreateObjs>("CheckAndCreateObjs", {0})
        .Function<&PrefabHelper::UpdateItem>("UpdateItem")
        .Function<&PrefabHelper::ResetObjPos>("ResetObjPos")
        .Field<&PrefabHelper::onInitializeItemLua>("onInitializeItemLua")
        .Field<&PrefabHelper::hasGrid>("hasGrid")
        .Property<&PrefabHelper::Grid>("Grid");
}

RIVOD_BINDING(SmoothTranslateSortObjWrap) {
    Class<SmoothTranslateSortObj, Component>(state, "SmoothTranslateSortObj")
        .Function<&SmoothTranslateSortObj::SmoothTranslateSort>("SmoothTranslateSort");
}

}  // namespace rivod::binding
