/*
 * Finds scene objects by path, changes their images, buttons and sizes, and captures the screen or
 * one camera into a texture and a PNG file. Lookups go through GetObjByFindChild, and the methods
 * that take a sub-path reach their image through ImageAt. UITools keeps no state of its own: the
 * one thing remembered between calls is the pair of sprites that SetButtonGray stores in a
 * UIButtonHelper on the button's object.
 */
#include "ui/tools/ui_tools.h"

#include "base/files.h"
#include "base/numbers.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "framework/storage/script_files.h"
#include "ui/effects/material_tool.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::RenderTexture;
using engine::Texture2D;

constexpr int kCaptureDepthBits = 16;

// A null object skips the lookup, because its transform could not be asked for. A sub-path that
// leads nowhere turns the object null, so it ends the same way as an object without an image: with
// a null handle.
Handle<engine::Image> ImageAt(UITools::Node object, std::string_view subPath) {
    if (object && !subPath.empty()) object = UITools::GetObjByFindChild(object->GetTransform(), subPath);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

std::shared_ptr<Texture2D> NewCapture(engine::Rect rect) {
    return std::make_shared<Texture2D>(base::Saturate<int>(rect.width), base::Saturate<int>(rect.height),
                                       engine::TextureFormat::RGB24);
}

/// Scripts ask for the captures, so they go where the file rule lets scripts write, held to their disk quota: not into
/// the package, nor over the picture that sharing hands on, which is the client's own.
void SaveCapture(const Texture2D& capture) {
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::PersistentDataPath()) / "capture" / "ScreenShot.png";
    WriteScriptFile(RequireScriptAccess(file, base::FileRule::Use::Write), capture.EncodePng());
}

}  // namespace

RIVOD_COMPONENT(UITools, "UITools");
RIVOD_COMPONENT(UIButtonHelper, "UIButtonHelper");

void UIButtonHelper::Describe(engine::Fields<UIButtonHelper>& fields) {
    fields.Add("normal", &UIButtonHelper::normal).Add("gray", &UIButtonHelper::gray);
}

void UITools::SetImageSpriteGo(Node object, UIConfigTypeEnum type, int id, std::string_view subPath) {
    SetImageSprite(ImageAt(object, subPath), type, id);
}

void UITools::SetButtonSpriteState(Node object, UIConfigTypeEnum type, int id, int state) {
    if (!object) return base::LogError("SetButtonSpriteState error: button gameobject is null");
    const auto button = object->GetComponent<engine::Button>();
    // The order matters: a missing button must end the test before its transition is asked for.
    if (!button || button->GetTransition() != engine::Transition::SpriteSwap) {
        return base::LogError("SetButtonSpriteState error: button component is null or transition error");
    }
    SetStateSprite(button, static_cast<ButtonState>(state), type, id);
}

bool UITools::SetGrayImageType(Handle<engine::Image> image, bool gray) {
    if (!image) return false;
    const auto material = gray ? MaterialTool::LoadFromResource("Material/DefaultGray") : nullptr;
    // Going back from gray sets a null material on purpose, while a gray material that did not
    // load leaves the image as it was. The result is therefore false both after a failed load and
    // after a successful return to normal.
    if (material || !gray) image->SetMaterial(material);
    return material != nullptr;
}

void UITools::SetGrayImageGo(Node object, bool gray, std::string_view subPath) {
    if (!object) return base::LogError("Go为空");
    SetGrayImageType(ImageAt(object, subPath), gray);
}

void UITools::SetButtonGray(Node object, bool gray) {
    if (!object) return;
    const auto image = object->GetComponent<engine::Image>();
    const auto button = object->GetComponent<engine::Button>();
    if (!image || !button) return;
    const auto looks = object->GetOrAddComponent<UIButtonHelper>();
    // The sprites are recorded only while one is missing, normally on the first call, when the
    // image still shows its own. Reading the image again later could store the gray sprite as the
    // normal one. Both error exits come before anything is stored, so a later call, made once the
    // sprites are set, starts afresh.
    if (!looks->normal || !looks->gray) {
        if (!image->GetSprite()) return base::LogError("Please Set Source Image for {0}", object->Name());
        if (!button->Sprites().disabled) return base::LogError("Please Set Disabled Sprite for {0}", object->Name());
        looks->normal = image->GetSprite();
        looks->gray = button->Sprites().disabled;
    }
    image->SetSprite(gray ? looks->gray : looks->normal);
}

std::shared_ptr<Texture2D> UITools::CaptureScreen(engine::Rect rect) {
    const auto capture = NewCapture(rect);
    capture->ReadPixels(rect);
    // The file is written before the texture is returned, so when saving throws, the caller gets
    // no texture either.
    SaveCapture(*capture);
    return capture;
}

std::shared_ptr<Texture2D> UITools::CaptureCamera(engine::Camera& camera, engine::Rect rect) {
    const auto capture = NewCapture(rect);
    // Sized from the capture, whose width and height are already whole numbers, so that both
    // textures match.
    const auto target = std::make_shared<RenderTexture>(capture->Width(), capture->Height(), kCaptureDepthBits);
    engine::Graphics::RenderInto(camera, target);
    // ReadPixels takes its pixels from the active render target, so the target has to be active
    // around that call. Setting null afterwards makes the screen the source again; otherwise a
    // later CaptureScreen would read this texture.
    RenderTexture::SetActive(target);
    capture->ReadPixels(rect);
    RenderTexture::SetActive(nullptr);
    SaveCapture(*capture);
    return capture;
}

UITools::Node UITools::GetObjByFindChild(Handle<engine::Transform> parent, std::string_view path,
                                         std::optional<bool> active) {
    Node found;
    if (!parent) {
        found = engine::SceneObject::Find(path);
    } else if (const auto child = parent->Find(path)) {
        found = child->Object();
    }
    // This tests whether `active` was given, not its value: false still switches the object off,
    // and leaving it out changes nothing.
    if (found && active) found->SetActive(*active);
    return found;
}

Handle<engine::Component> UITools::GetComponentByFindChild(Handle<engine::Transform> parent, std::string_view path,
                                                           std::string_view typeName) {
    const Node found = GetObjByFindChild(parent, path);
    if (!found) return {};
    // The leading dot keeps the match to whole names: "Image" finds a type called "engine.Image"
    // but not one called "engine.RawImage".
    const std::string lastPart = "." + std::string(typeName);
    for (const engine::ComponentType* type : engine::ComponentType::All()) {
        if (type->Name() != typeName && !type->Name().ends_with(lastPart)) continue;
        // Types in different namespaces can share their last part, so when the object lacks this
        // one the search goes on instead of giving up.
        if (const auto component = found->GetComponent(*type)) return component;
    }
    return {};
}

void UITools::SetImagesColorInChildren(Node object, engine::Color color) {
    if (!object) return;
    for (const auto image : object->GetComponentsInChildren<engine::Image>()) image->SetColor(color);
}

void UITools::SetRectSize(Node widget, float width, float height) {
    if (!widget) return;
    const auto rect = widget->GetComponent<engine::RectTransform>();
    rect->SetSizeKeepingAnchors(engine::Axis::Horizontal, width);
    rect->SetSizeKeepingAnchors(engine::Axis::Vertical, height);
}

void UITools::SetEnableUIEvent(bool enabled) {
    UIManager::UIEventSystem()->SetEnabled(enabled);
}

void UITools::HideAllUI(bool hide) {
    const auto camera = UIManager::UICamera();
    // Without a camera the input is left alone too, so the two are never switched apart here.
    if (!camera) return;
    camera->SetEnabled(!hide);
    SetEnableUIEvent(!hide);
}

}  // namespace rivod
