/*
 * Runs Lua chunks against the bound classes and checks from the script's side which form of a
 * method a call reaches, which variables can be read or written, and what a callback may do to the
 * object that calls it. Each test is a single chunk, so its locals carry state from one check to
 * the next. Where the error text matters it is matched through fails; a bare pcall only asks that
 * the access raises.
 */
#include "support/binding_test.h"

namespace rivod {
namespace {

using InterfaceBindingTest = test::BindingTest;

// At 0.5 three points weigh 1/4, 1/2 and 1/4, which gives (2, 4, 0); four weigh 1/8, 3/8, 3/8 and
// 1/8, which gives (4, 6, 0). A single point fits no form and raises. The path counts from 0, so
// path[2] is the end point, which a value of 1 moves the node to.
TEST_F(InterfaceBindingTest, FormsAreToldApartByCountAndKind) {
    Lua(R"(
        local V, Bezier = HostEngine.Vector3.New, Glide.TweenBezier
        local node = HostEngine.SceneObject.New("Node")
        local tween = Bezier.Begin(node, false)
        tween:SetPath(V(0, 0, 0), V(0, 8, 0), V(8, 0, 0))
        same(tween:GetBezierPoint(0.5), V(2, 4, 0))
        same(Bezier.GetBezierPoint(0.5, V(0, 0, 0), V(0, 8, 0), V(8, 0, 0)), V(2, 4, 0))
        same(tween:GetBezierPoint(0.5, V(0, 0, 0), V(0, 8, 0), V(8, 8, 0), V(8, 0, 0)), V(4, 6, 0))
        fails("invalid arguments to method: Glide.TweenBezier.GetBezierPoint", tween.GetBezierPoint, tween, 0.5, V())
        tween.path[2] = V(4, 0, 0)
        tween.value = 1
        same(node.transform.position, V(4, 0, 0))

        local child = HostEngine.SceneObject.New("Child")
        child.transform:SetParent(node.transform)
        local label, tools, Text = child:AddComponent(HostEngine.UI.Text), node:AddComponent(UITools), typeof(HostEngine.UI.Text)
        same(UITools.GetComponentInChildren(node, Text), label)
        same(UITools.GetComponentInChildren(nil, Text), nil)
        same(UITools.GetObjByFindChild(nil, "Node/Child", false), child)
        same(tools:GetComponentInChildren(Text), nil)
        same(tools:GetComponentInChildren(Text, true), label)
        same(UITools.GetComponentByFindChild(node.transform, "Child", "Text"), label)
        same(UITools.GetComponentByFindChild(node.transform, "Nobody", "Text"), nil)
        same(UITools.GetObjByFindChild(node.transform, "Nobody", true), nil)

        fails("invalid arguments to method: UITools.CaptureScreen", UITools.CaptureScreen, nil, HostEngine.Rect.New())
        fails("invalid arguments to method: BlurShotManager.Lua_Snapshot", BlurShotManager.Lua_Snapshot, 2, 3)
        fails("invalid arguments to method: EffectPlayer.PlayEffect", EffectPlayer.PlayEffect, child:AddComponent(EffectPlayer), 1, 2, 3, 4)
    )");
}

// The expected Sqrt2 is the root of two rounded to a float and widened to Lua's double, hence its
// difference from 1.41421356 in the eighth decimal.
TEST_F(InterfaceBindingTest, VariablesHaveTheirAccess) {
    Lua(R"(
        same(HostEngine.UI.HollowOutMask.Sqrt2, 1.41421353816986)
        same(FriendChatTools.IsEditor, false)
        same(FriendChatTools.GetAllChatFolder(), nil)
        assert(not pcall(function() FriendChatTools.IsEditor = true end))
        assert(not pcall(function() return UITools.EnableUIEvent end))
        same(MaterialTool.New, nil)

        local object, parameter = HostEngine.SceneObject.New():AddComponent(Glide.MyDragObject), {}
        object.StartFuncParam1 = parameter
        same(object.StartFuncParam1, parameter)
    )");
}

// Two items are asked for, but the first call destroys the holder with its helper and children at
// once, so the count must stay at 1.
TEST_F(InterfaceBindingTest, AnItemsFunctionMayDestroyTheWholeContainer) {
    Lua(R"(
        local holder, calls = HostEngine.SceneObject.New(), 0
        for _ = 1, 3 do HostEngine.SceneObject.New().transform:SetParent(holder.transform) end
        local helper = holder:AddComponent(PrefabHelper)
        helper.onInitializeItemLua = function()
            calls = calls + 1
            HostEngine.Object.DestroyImmediate(holder)
        end
        helper:CheckAndCreateObjs(2)
        same(calls, 1)
    )");
}

}  // namespace
}  // namespace rivod
