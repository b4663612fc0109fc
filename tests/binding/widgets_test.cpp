/*
 * Drives scroll and layout widgets from Lua to pin down how their bound members behave: which
 * calls and accesses raise an error, which succeed, and whether an event object outlives the
 * callback that received it.
 */
#include "support/binding_test.h"
#include "support/content.h"
#include "support/interface.h"

namespace rivod::test {
namespace {

using WidgetBindingTest = BindingTest;

TEST_F(WidgetBindingTest, AScriptMayKeepADragsEventAndHandItBack) {
    SetGlobal("view", Spawn(R"({"name": "View", "rect": {"size": [300, 300]},
        "components": [{"type": "Image"}, {"type": "ReScrollRect"}]})",
                            MakeCanvas()));
    // The plain handler records its argument count, 0, as "up0"; the other gets the table given to
    // the constructor as `self` and adds its mark "!". One release therefore adds "up0!".
    Lua(R"(
        rect, trace = view:GetComponent(ReScrollRect), ""
        rect.OnPointerUp = function(...) trace = trace .. "up" .. select("#", ...) end
        rect.OnPointerUpWithParam = ReScrollRect.OnScrollEndDragWithParam(function(self, event)
            trace, kept = trace .. self.mark, event
        end, {mark = "!"}))");
    Frames();
    Fling(PointOf("View"), PointOf("View", {1, 1}));
    Frames(5);
    // The fling gave the first "up0!", and handing the kept event back after a collection runs
    // both handlers again for the second.
    Lua(R"(collectgarbage() rect:OnEndDrag(kept) same(trace, "up0!up0!"))");
}

TEST_F(WidgetBindingTest, MembersHaveTheirFormsAndAccess) {
    // `pcall` is cut to its first result here, so `same` compares the success flag alone. Reading
    // `CanSlide` raises, whereas the absent `CanLerp` reads as nil.
    Lua(R"(
        local function new(class) return HostEngine.SceneObject.New():AddComponent(class) end
        local list, gradient, ring = new(UIDiffSizeWarpContent), new(Gradient), new(EnhancedScrollView)
        fails("invalid arguments to method: UIDiffSizeWarpContent.AddItem", list.AddItem, list, 0, HostEngine.Vector2.zero, 1, 1)
        fails("invalid arguments to method: EnhancedScrollView.InitScroll", ring.InitScroll, ring, {}, 0, 0)
        fails("invalid arguments to method: Gradient.ModifyMesh", gradient.ModifyMesh, gradient)
        fails("invalid arguments to method: UIImageText.SetValue", UIImageText.SetValue, new(UIImageText), true)
        same(pcall(function() return ring.CanSlide end), false)
        same(pcall(function() new(ShrinkText).VisibleLines = 1 end), false)
        same(pcall(function() list.layout = 1 end), false)
        gradient.gradientDir = new(Gradient).gradientDir
        list.lstTopData = list.lstData
        same(new(UIWarpContent).CanLerp, nil))");
}

}  // namespace
}  // namespace rivod::test
