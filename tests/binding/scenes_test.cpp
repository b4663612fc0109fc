/*
 * Calls scene controls, a map camera and a UI mask from Lua with a needed object, component or
 * argument left out, and expects a script error with the given text instead of a crash. One script
 * does all of it, so each later call also shows that the client survived the earlier ones.
 */
#include "support/binding_test.h"
#include "support/content.h"

namespace rivod::test {
namespace {

using ScenesBindingTest = BindingTest;

// Each of these uses something that is absent, and must come back to the script as its error, with the client going on.
TEST_F(ScenesBindingTest, CallsOnSomethingAbsentAreScriptErrors) {
    // "Objects" is the root that the control names and has no children, which is the setup for the
    // out-of-range case below.
    Spawn(R"({"name": "Home", "children": [{"name": "Objects"}],
              "components": [{"type": "GameHomeSceneControl", "sceneObjsRoot": "Objects"}]})");
    // Methods are passed with their object as the first argument, while property reads and writes
    // are wrapped in functions, because the access itself raises the error and must happen inside
    // the check. The closing case puts an object at (0, 0, 5), ahead of the main camera, and
    // expects true: the earlier IsInFrustum error therefore comes from the nil target, not from a
    // missing camera.
    Lua(R"(
        local Object, Vector3 = HostEngine.SceneObject, HostEngine.Vector3
        local NULL, OUT_OF_RANGE = "null reference", "out of range"

        local mask = Object.New("Mask"):AddComponent(UI_MaskScreenSwitch_Update)
        fails(NULL, function() mask.Step = 0.5 end)
        fails(NULL, function() return mask.Step end)
        fails(NULL, mask.MakeTextureTransparent, mask)

        local level = Object.New("Level"):AddComponent(AdventureLevelCtrl)
        level.EventRoot = Object.New("Events")
        fails(NULL, level.LoadNode, level, "Hero", 100, nil, 1, false, false, nil)

        local town = Object.New("Town"):AddComponent(GameTownSceneControl)
        fails(NULL, town.OwnPlayerGotoObj, town, nil)

        local home = Object.Find("Home"):GetComponent(GameHomeSceneControl)
        fails(OUT_OF_RANGE, home.SetCanHideObjShowState, home, false, false)

        local map = MapCameraCtrl.New()
        fails(NULL, map.Begin, map)
        fails(NULL, map.CameraFollowTarget, map, Object.New().transform)
        fails(NULL, map.MoveCameraOffset, map, Vector3.one, 1, nil)

        local camera = Object.New("Camera")
        camera.tag = "MainCamera"
        camera:AddComponent(HostEngine.Camera)
        local isle = Object.New("Isle"):AddComponent(IsleOfConquestSceneControl)
        fails(NULL, isle.IsInFrustum, isle, nil)
        local pointer = Object.New("Pointer"):AddComponent(HostEngine.RectTransform)
        fails(OUT_OF_RANGE, isle.SetPointerRot, isle, Object.New().transform, pointer)

        local ahead = Object.New("Ahead").transform
        ahead.position = Vector3.New(0, 0, 5)
        same(isle:IsInFrustum(ahead), true)
    )");
}

}  // namespace
}  // namespace rivod::test
