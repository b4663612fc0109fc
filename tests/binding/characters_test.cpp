/*
 * Calls the character bindings from Lua and checks how an overloaded method picks its form, by an
 * argument's type or by the number of arguments, and which parts of a configuration object are
 * shared or copied.
 */
#include "support/binding_test.h"

namespace rivod::test {
namespace {

using CharactersBindingTest = BindingTest;

// Counting self, the first value passed to yaw() is the eighth argument. A Vector3 there sets the
// rotation, while a number or nothing leaves the default yaw of 133. Each call adds a model under
// the same root, so the newest is the last child.
TEST_F(CharactersBindingTest, AModelFormIsChosenByItsEighthArgument) {
    Lua(R"(
        local Vector3, root = HostEngine.Vector3, HostEngine.SceneObject.New().transform
        local function yaw(...)
            ShowUIModel.GetInst():CreateUIModel(1, "", 100, 0, 0, root, ...)
            return math.floor(root:GetChild(root.childCount - 1).localEulerAngles.y + 0.5)
        end
        same(yaw(), 133)
        same(yaw(7), 133)
        same(yaw(Vector3.New(0, 20, 0)), 20)
        same(yaw(Vector3.New(0, 30, 0), 7), 30)
        fails("invalid arguments to method: ShowUIModel.CreateUIModel", yaw, "left")
    )");
}

// Initialize takes no argument or two, and CallAnim is called here with one or five; a count in
// between or beyond is refused, even if each value fits.
TEST_F(CharactersBindingTest, ActorFormsGoByTheirCount) {
    Lua(R"(
        local actor = HostEngine.SceneObject.New():AddComponent(HostActorCtrl)
        actor:Initialize()
        same(actor.m_kAnimCtrl, nil)
        actor:Initialize(3, 2)
        same(actor.FormationID * 10 + actor.ForceID, 32)
        fails("invalid arguments to method: HostActorCtrl.Initialize", actor.Initialize, actor, 1, 2, 3)
        fails("out of range", actor.GetRoot, actor, RootType.IntToEnum(30))

        actor:Release(0.5)
        actor:Release()

        local clips, once = actor.m_kAnimCtrl, HostEngine.WrapMode.Once
        same(clips:CallAnim(AnimType.WALK) + clips:CallAnim(AnimType.WALK, 0.1, once, 2, true), 0)
        fails("invalid arguments to method: AnimationCtrl.CallAnim", clips.CallAnim, clips, AnimType.WALK, 0.1, once)
    )");
}

// Writes through `config` show up in its owner, as both are one object. The copy takes the camera
// speed of 4, but has its own change speed of 1 instead of 3, no name and no curve points.
TEST_F(CharactersBindingTest, AConfigurationIsSharedWithItsOwnerAndCopiedInPart) {
    Lua(R"(
        local owner = HostEngine.SceneObject.New("Shrine"):AddComponent(HeadLookCameraConfigObj)
        local config = owner.m_Config
        config.CameraSpeed, config.m_ChangeSpeed, config.CurvePoints = 4, 3, {HostEngine.Vector3.one, HostEngine.Vector3.zero}
        same(owner.m_Config.m_CameraSpeed, 4)
        same(config.m_Name, "Shrine")
        local copy = HeadLookCameraConfig.New(config)
        same(copy.m_CameraSpeed, 4)
        same(copy.m_ChangeSpeed, 1)
        same(copy.m_Name, nil)
        same(#copy.CurvePoints, 0)
        same((pcall(HeadLookCameraConfig.New, nil)), false)
    )");
}

}  // namespace
}  // namespace rivod::test
