/*
 * Publishes to Lua the classes that show models inside the user interface, along with the cameras
 * that render them to textures. ShowUIModel and ShowCharacterModel can each be reached through
 * GetInst on the class or through a getter in the shared LuaHelper library. Model creation passes
 * through lambdas that keep an extra script argument out of the C++ call.
 */
#include "binding/binding.h"
#include "binding/engine/finite_field.h"
#include "characters/display/kelvar_rotate_controller.h"
#include "characters/display/rt_camera_ctrl.h"
#include "characters/display/show_character_model.h"
#include "characters/display/show_ui_model.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/render/camera.h"

namespace rivod::binding {

RIVOD_BINDING(RTCameraCtrlWrap) {
    using Settings = RTCameraCtrl::Settings;
    // The last five entries are members of the nested Settings type, not of the controller, which
    // is why they use ServiceField. The script name rt_texture_format differs from the C++ name
    // texture_format, and the spelling Camrea is part of the function names that scripts call.
    Class<RTCameraCtrl>(state, "RTCameraCtrl")
        .Constructor<>()
        .Function<&RTCameraCtrl::HideRTCameraObj>("HideRTCameraObj")
        .Function<&RTCameraCtrl::DeleteRTCameraObj>("DeleteRTCameraObj")
        .Function<&RTCameraCtrl::AddRTCamrea>("AddRTCamrea")
        .Function<&RTCameraCtrl::GetRTCamreaObj>("GetRTCamreaObj")
        .Function<&RTCameraCtrl::GetRTCamrea>("GetRTCamrea")
        .ServiceField<&Settings::OneOffset>("OneOffset")
        .ServiceField<&Settings::CamFov>("CamFov")
        .ServiceField<&Settings::antiAliasing>("antiAliasing")
        .ServiceField<&Settings::texture_depth>("texture_depth")
        .ServiceField<&Settings::texture_format>("rt_texture_format");
}

RIVOD_BINDING(ShowUIModelWrap) {
    using Display = ShowUIModel;
    using Name = const std::string&;
    using Node = Display::Node;
    using engine::Vector3;
    using ScaleSize = FiniteField<&Display::ModelScaleSize, "model scale", "ShowUIModel">;
    // The number that ends two forms of CreateUIModel is a sorting offset, which changes nothing.
    Class<Display>(state, "ShowUIModel")
        .Constructor<>()
        .Function<&Display::GetInst>("GetInst")
        .Function<&Display::ModifyLight>("ModifyLight")
        .Function<&Display::ModifyLightTrans>("ModifyLightTrans")
        .Function<&Display::ModifyLightRotation>("ModifyLightRotation")
        .Function<&Display::SetLightOn>("SetLightOn")
        .Function("CreateUIModel",
                  [](Display& self, int side, Name model, int scale, int x, int y, Node root, Vector3 rotation, int) {
                      // This form takes seven arguments, or eight with the number at the end. A
                      // seven-argument call can also fit the form below, so the type of the
                      // seventh decides: a Vector3 is a rotation and belongs here, a number
                      // belongs there.
                      return self.CreateUIModel(side, model, scale, x, y, root, rotation);
                  },
                  {0})
        .Function("CreateUIModel",
                  [](Display& self, int side, Name model, int scale, int x, int y, Node root, int) {
                      // Without a rotation the C++ overload with six arguments is called. Scripts
                      // may pass six arguments or seven.
                      return self.CreateUIModel(side, model, scale, x, y, root);
                  },
                  {0})
        .Function<&Display::CreateUIModelRT>("CreateUIModelRT")
        .Function<&Display::SetPosAndRot>("SetPosAndRot")
        .Function<&Display::SetRot>("SetRot")
        .Function<&Display::SetModelActive>("SetModelActive")
        .Function<&Display::ModelPlayAnimation>("ModelPlayAnimation")
        .Function<&Display::DollControlPlayAnimation>("DollControlPlayAnimation")
        .Function<&Display::GetModelAnimationLength>("GetModelAnimationLength")
        .Function<&Display::RemoveModelDoll>("RemoveModelDoll")
        .Function<&Display::ClearAllModeDoll>("ClearAllModeDoll")
        .Function<&Display::GetModelObj>("GetModelObj")
        .Function<&Display::GetTextureRTObj>("GetTextureRTObj")
        .Function<&Display::IsSetCustomCtrlModel>("IsSetCustomCtrlModel")
        .Property("ModelScaleSize", &ScaleSize::Read, &ScaleSize::Write);
    // This is the same function as GetInst on the class, so both script names return the same
    // result. The constructor above is a separate route that does not go through GetInst.
    Library(state, "HostFramework.LuaHelper").Function<&Display::GetInst>("GetShowUIModel");
}

RIVOD_BINDING(ShowCharacterModelWrap) {
    Class<ShowCharacterModel>(state, "ShowCharacterModel")
        .Constructor<>()
        .Function<&ShowCharacterModel::GetInst>("GetInst")
        .Function<&ShowCharacterModel::ShowPlayerModel>("ShowPlayerModel")
        .Function<&ShowCharacterModel::HidePlayerModel>("HidePlayerModel");
    // The library name has to match the one used for GetShowUIModel and GetDialogueMgr exactly, or
    // this getter would end up in a different table from theirs.
    Library(state, "HostFramework.LuaHelper").Function<&ShowCharacterModel::GetInst>("GetShowCharacterModel");
}

RIVOD_BINDING(KelvarRotateControllerWrap) {
    // These are plain fields with no function beside them, so assigning one from a script triggers
    // no call through this table.
    Class<KelvarRotateController, engine::Component>(state, "KelvarRotateController")
        .Field<&KelvarRotateController::rotateGameObject>("rotateGameObject")
        .Field<&KelvarRotateController::RTTextureObj>("RTTextureObj")
        .Field<&KelvarRotateController::CanUICamera>("CanUICamera");
}

}  // namespace rivod::binding
