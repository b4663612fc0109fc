#include "binding/binding.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "framework/panel/event_pass.h"
#include "resources/bundles/asset_bundle_module.h"
#include "ui/tools/friend_chat_tools.h"
#include "ui/tools/ui_tools.h"

namespace rivod::binding {
namespace {

using engine::Component;
using engine::Handle;
using Node = UITools::Node;
using Image = Handle<engine::Image>;
using Parent = Handle<engine::Transform>;

// Scripts name a sprite table by its number, and give some of these an index that has no meaning.

void SetButtonSpriteState(Node button, int type, int id, int state) {
    UITools::SetButtonSpriteState(button, UIConfigTypeEnum(type), id, state);
}

void SetImageSpriteGo(Node object, int type, int id, int /*index*/, std::string_view subPath) {
    UITools::SetImageSpriteGo(object, UIConfigTypeEnum(type), id, subPath);
}

void SetImageSpriteAndIndex(Image image, int type, int id, int /*index*/) {
    SetImageSprite(image, UIConfigTypeEnum(type), id);
}

void SetImageSpriteWithCallback(Image image, int type, int id, base::Action<> onSet) {
    SetImageSprite(image, UIConfigTypeEnum(type), id, std::move(onSet));
}

void LoadSpriteAsync(int type, int id, base::Action<std::shared_ptr<engine::Sprite>> onLoaded, bool unloadMode) {
    AssetBundleModule::GetInst()->LoadSprite(UIConfigTypeEnum(type), id, std::move(onLoaded), unloadMode);
}

Handle<Component> FindBelow(Node object, const script::Type& type, bool includeInactive) {
    return object && type ? object->GetComponentInChildren(type.Component(), includeInactive) : nullptr;
}

}  // namespace

RIVOD_BINDING(UIToolsWrap) {
    Class<UITools, Component>(state, "UITools")
        .Function<&UITools::SetButtonGray>("SetButtonGray")
        .Function<&SetButtonSpriteState>("SetButtonSpriteState")
        .Function<&UITools::SetGrayImageGo>("SetGrayImageGo")
        .Function<&UITools::SetGrayImageType>("SetGrayImageType")
        .Function<&SetImageSpriteGo>("SetImageSpriteGo")
        .Function<&SetImageSpriteAndIndex>("SetImageSprite")
        .Function<&SetImageSpriteWithCallback>("SetImageSpriteWithCallback")
        .Function<&LoadSpriteAsync>("LoadSpriteAsync", {true})
        .Function("CaptureScreen", [](UITools&, engine::Camera& camera,
                                      engine::Rect rect) { return UITools::CaptureCamera(camera, rect); })
        .Function<&UITools::CaptureScreen>("CaptureScreen")
        .Function("GetObjByFindChild", [](Parent parent, std::string_view path,
                                          bool active) { return UITools::GetObjByFindChild(parent, path, active); })
        .Function("GetObjByFindChild",
                  [](Parent parent, std::string_view path) { return UITools::GetObjByFindChild(parent, path); })
        .Function<&UITools::GetComponentByFindChild>("GetComponentByFindChild")
        .Function("GetComponentInChildren",
                  [](Handle<UITools> self, const script::Type& type, bool includeInactive) {
                      return FindBelow(self ? self->Object() : nullptr, type, includeInactive);
                  },
                  {false})
        .Function("GetComponentInChildren",
                  [](Node object, const script::Type& type) { return FindBelow(object, type, false); })
        .Function("SetImagesColorInChildren",
                  [](Node object, float r, float g, float b, float a) {
                      UITools::SetImagesColorInChildren(object, {r, g, b, a});
                  })
        .Function<&UITools::SetRectSize>("SetRectSize")
        .Function<&UITools::HideAllUI>("HideAllUI")
        .Property<&EventPass::IsPassedEvent, &EventPass::SetPassedEvent>("IsPassedEvent")
        .Property<nullptr, &UITools::SetEnableUIEvent>("EnableUIEvent");
}

RIVOD_BINDING(FriendChatToolsWrap) {
    Class<FriendChatTools, Component>(state, "FriendChatTools")
        .Function<&FriendChatTools::GetChatFileName>("GetChatFileName")
        .Function<&FriendChatTools::GetListFileName>("GetListFileName")
        .Function<&FriendChatTools::DeleteFolderByName>("DeleteFolderByName")
        .Function<&FriendChatTools::GetAllChatFolder>("GetAllChatFolder")
        .Function<&FriendChatTools::ReadChatHistory>("ReadChatHistory")
        .Function<&FriendChatTools::WriteChatHistory>("WriteChatHistory")
        .Function<&FriendChatTools::DeleteAllChilds>("DeleteAllChilds")
        .Function<&FriendChatTools::GetGmFilePath>("GetGmFilePath")
        .Property<&engine::Application::IsEditor>("IsEditor");
}

}  // namespace rivod::binding
