/*
 * Makes the map scenes scriptable: the isle scene, a map camera controller and a generic map
 * scene. The isle and the generic scene are bound with a native base class, while the camera
 * controller stands alone and can be built by scripts.
 */
#include "binding/binding.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "scenes/maps/generic_map_scene_ctrl.h"
#include "scenes/maps/isle_scene_control.h"

namespace rivod::binding {

// The native names that begin with "Lua_" keep that prefix in the script names, so scripts must
// write it too.
RIVOD_BINDING(IsleOfConquestSceneControlWrap) {
    using Isle = IsleOfConquestSceneControl;
    // PlayPlayerAnime takes false for its last argument when a script leaves it out. Instance can
    // be read and assigned, the latter through SetInstance, whereas UiCamera has no setter and is
    // read-only.
    Class<Isle, SceneCharCtrl>(state, "IsleOfConquestSceneControl")
        .Function<&Isle::Clear>("Clear")
        .Function<&Isle::CreatePlayer>("CreatePlayer")
        .Function<&Isle::MovePlayer>("MovePlayer")
        .Function<&Isle::PlayPlayerAnime>("PlayPlayerAnime", {false})
        .Function<&Isle::IsInFrustum>("IsInFrustum")
        .Function<&Isle::SetPointerRot>("SetPointerRot")
        .Function<&Isle::Lua_InitSceneBound>("Lua_InitSceneBound")
        .Function<&Isle::Lua_GetRandomHeight>("Lua_GetRandomHeight")
        .Function<&Isle::Lua_CameraFollowTarget>("Lua_CameraFollowTarget")
        .Function<&Isle::Lua_RegisterGestureEventHandlers>("Lua_RegisterGestureEventHandlers")
        .Function<&Isle::Lua_ClearGestureEventHandlers>("Lua_ClearGestureEventHandlers")
        .Property<&Isle::Instance, &Isle::SetInstance>("Instance")
        .Field<&Isle::UpdateFun>("UpdateFun")
        .Property<&Isle::UiCamera>("UiCamera");
}

// The empty Constructor lets a script create this controller itself, with no arguments. The
// component classes in this group have no such entry.
RIVOD_BINDING(MapCameraCtrlWrap) {
    Class<MapCameraCtrl>(state, "MapCameraCtrl")
        .Constructor<>()
        .Function<&MapCameraCtrl::Begin>("Begin")
        .Function<&MapCameraCtrl::End>("End")
        .Function<&MapCameraCtrl::CameraFollowTarget>("CameraFollowTarget")
        .Function<&MapCameraCtrl::MoveCameraOffset>("MoveCameraOffset")
        .Function<&MapCameraCtrl::InitSceneBound>("InitSceneBound")
        .Field<&MapCameraCtrl::OnTapAction>("OnTapAction")
        .Field<&MapCameraCtrl::OnPanAction>("OnPanAction");
}

RIVOD_BINDING(GenericMapSceneCtrlWrap) {
    // CameraCtrl and ModelRoot are plain fields, so scripts reach both objects directly and not
    // through a method of the scene.
    Class<GenericMapSceneCtrl, engine::Component>(state, "GenericMapSceneCtrl")
        .Function<&GenericMapSceneCtrl::SetRayActions>("SetRayActions")
        .Field<&GenericMapSceneCtrl::CameraCtrl>("CameraCtrl")
        .Field<&GenericMapSceneCtrl::ModelRoot>("ModelRoot");
}

}  // namespace rivod::binding
