/*
 * Finds or builds the interface's canvas, cameras and event system, and keeps their handles in one
 * shared record. GetInst returns a known instance at once; otherwise it adopts the scene's canvas
 * or builds a new one, sees to an event system and keeps the canvas across scene loads. The
 * getters for the camera, canvas and event system call it first, while the screen scales are read
 * from the record as they stand. A second component matches a scaler to the screen's shape as it
 * updates, with its tree searches limited by a counter that all its instances share.
 */
#include "ui/root/ui_manager.h"

#include <numbers>

#include "base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/property_block.h"
#include "engine/render/shader.h"
#include "framework/facade/my_component_ctrl.h"
#include "ui/ports.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;

constexpr char kCameraTag[] = "GuiCamera";
constexpr int kModelLayer = 8;
constexpr int kDotsPerDragPixel = 42;
constexpr engine::Vector3 kCharacterLightAngles{-147.02f, 13.7f, 0};

struct Root {
    Handle<UIManager> instance;
    Handle<SceneObject> canvasObject;
    Handle<engine::Camera> camera;
    Handle<engine::EventSystem> eventSystem;
    // Stays 1 by 1 until a started UIManager has found a scaler with a usable reference size.
    engine::Vector2 screenScale{1, 1};
};

Root& TheRoot() {
    return engine::Service<Root>();
}

Handle<SceneObject> NewObject(std::string name, Handle<SceneObject> parent) {
    const auto object = SceneObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr);
    object->SetLayer(engine::Layers::kUI);
    return object;
}

// An orthographic size is half the height of the view in world units: at 100 pixels per unit, 750
// / 2 / 100 gives 3.75.
float CameraSizeFor(Handle<SceneObject> canvasObject) {
    const auto scaler = canvasObject->GetComponentInChildren<engine::CanvasScaler>();
    return UIManager::ManualHeight / 2.0f / (scaler ? scaler->ReferencePixelsPerUnit() : 100);
}

void Build(Root& root) {
    const auto object = root.canvasObject = NewObject("UICanvas", {});
    object->AddComponent<engine::RectTransform>();
    const auto canvas = object->AddComponent<engine::Canvas>();
    const auto scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UIManager::ManualWidth, UIManager::ManualHeight});
    // Matches the height alone, until the started component has compared both sides of the screen.
    scaler->SetMatchWidthOrHeight(1);
    object->AddComponent<engine::GraphicRaycaster>();

    const auto camera = root.camera = NewObject("UICamera", object)->AddComponent<engine::Camera>();
    camera->GetTransform()->SetLocalPosition({0, 0, -1000});
    camera->Object()->SetTag(kCameraTag);
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetBackgroundColor(engine::Color::Clear());
    camera->SetCullingMask(engine::LayerMask::Of(engine::Layers::kUI) | engine::LayerMask::Of(kModelLayer));
    camera->SetOrthographic(true);
    // The scaler has to be on the canvas object by now, since its pixels per unit are read here.
    camera->SetOrthographicSize(CameraSizeFor(object));
    camera->SetDepth(10);
    canvas->SetPlaneDistance(10);
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);

    // Without it nothing would clear the screen between scenes.
    const auto backdrop = NewObject("SafeCamera", object)->AddComponent<engine::Camera>();
    backdrop->SetCullingMask({});
    backdrop->SetClearFlags(engine::CameraClearFlags::SolidColor);
    backdrop->SetBackgroundColor(engine::Color::Black());
    // Lower depths draw first, so this camera paints black before the interface camera at depth
    // 10, which clears depth only and keeps the picture beneath it.
    backdrop->SetDepth(-50);

    const auto panels = NewObject("GUIRoot", object);
    panels->SetTag("GUIRoot");
    panels->AddComponent<engine::RectTransform>()->Stretch();
    root.instance = MyComponentCtrl::Attach<UIManager>("_UIManager", false, panels);
}

// Takes over a canvas that the scene brought. Missing parts are logged and not built, so their
// handles stay empty.
void Adopt(Root& root) {
    if (const auto panels = SceneObject::FindWithTag("GUIRoot")) {
        root.instance = MyComponentCtrl::Attach<UIManager>("_UIManager", false, panels);
        panels->GetTransform()->SetLocalPosition({});
    } else {
        base::LogError("Can't find GUIRoot!!!");
    }
    // A camera that is already known is kept; Reset empties the handle to force this search.
    if (!root.camera) {
        auto object = SceneObject::FindWithTag(kCameraTag);
        if (object || (object = SceneObject::Find("UICamera"))) {
            // Tagged here so that a camera found by name turns up in the next search by tag.
            object->SetTag(kCameraTag);
            root.camera = object->GetComponent<engine::Camera>();
        } else {
            base::LogError("Can't find UICamera");
        }
    }
    if (!root.canvasObject->GetComponent<engine::Canvas>()) base::LogError("UICanvas <Canvas> is not exist!!!");
}

void EnsureEventSystem(Root& root) {
    if (root.eventSystem || (root.eventSystem = SceneObject::FindOfType<engine::EventSystem>())) return;
    root.eventSystem = NewObject("EventSystem", root.canvasObject)->AddComponent<engine::EventSystem>();
    // A division of whole numbers: 420 dots per inch give a threshold of 10 pixels, and fewer than
    // 42 give 0.
    root.eventSystem->SetPixelDragThreshold(base::Saturate<int>(engine::Device::Dpi()) / kDotsPerDragPixel);
}

/// The searches of UpdateMatchWidthOrHeight in the frame that runs; a service, so that each runtime starts afresh.
struct ScalerSearches {
    // No real frame has this number.
    int frame = -1;
    int made = 0;
    /// Whether the cap cut the searches of this frame, and of the one before, so that a run of cut frames is logged
    /// once.
    bool cut = false;
    bool cutBefore = false;
};

/// Gives the screen's size over the scaler's reference size, or nothing for a scaler without one.
std::optional<engine::Vector2> FollowScreen(engine::CanvasScaler& scaler) {
    const engine::Vector2 reference = scaler.ReferenceResolution();
    // Written as a negation so that a NaN side is refused too, along with zero and negative ones.
    if (!(reference.x > 0 && reference.y > 0)) return std::nullopt;
    const auto scaleOf = [](int pixels, float units, const char* complaint) {
        if (pixels == 0) base::LogError(complaint);
        return pixels == 0 ? 1 : static_cast<float>(pixels) / units;
    };
    const engine::Vector2 scale{scaleOf(engine::Screen::Width(), reference.x, "m_ScreenWidthScale = 0!!"),
                                scaleOf(engine::Screen::Height(), reference.y, "m_ScreenHeightScale = 0!!")};
    // The side with the smaller scale decides. A 2400 by 1080 screen over 1334 by 750 gives 1.80
    // and 1.44, so the height is matched; 1536 by 2048 gives 1.15 and 2.73, so the width is.
    scaler.SetMatchWidthOrHeight(scale.x >= scale.y ? 1 : 0);
    return scale;
}

}  // namespace

RIVOD_COMPONENT(UIManager, "UIManager");
RIVOD_COMPONENT(UpdateMatchWidthOrHeight, "UpdateMatchWidthOrHeight");

// When adopting finds no "GUIRoot", the instance stays empty, and the next call searches and logs
// again.
Handle<UIManager> UIManager::GetInst() {
    Root& root = TheRoot();
    if (root.instance) return root.instance;
    if (auto* bubbles = engine::Port<BubbleCanvas>::Find()) bubbles->SetShown(true);
    // The root that is in use stays the root, even when a newer scene has brought one of its own.
    if (!root.canvasObject || !root.canvasObject->ActiveInHierarchy())
        root.canvasObject = SceneObject::Find("UICanvas");
    root.canvasObject ? Adopt(root) : Build(root);
    EnsureEventSystem(root);
    engine::KeepAcrossLoads(root.canvasObject);
    return root.instance;
}

// Keeps the canvas and event system handles. The last call goes through UICamera to GetInst, which
// fills the two handles emptied here.
void UIManager::Reset() {
    TheRoot().instance = nullptr;
    TheRoot().camera = nullptr;
    ResetUICameraOrthographicSize();
}

Handle<engine::Camera> UIManager::UICamera() {
    GetInst();
    return TheRoot().camera;
}

Handle<SceneObject> UIManager::UICanvasObj() {
    GetInst();
    return TheRoot().canvasObject;
}

Handle<engine::EventSystem> UIManager::UIEventSystem() {
    GetInst();
    // GetInst returns early while the instance lives, so an event system that has gone since then
    // is replaced here.
    EnsureEventSystem(TheRoot());
    return TheRoot().eventSystem;
}

float UIManager::ScreenWidthScale() {
    return TheRoot().screenScale.x;
}

float UIManager::ScreenHeightScale() {
    return TheRoot().screenScale.y;
}

float UIManager::WideScreenInset() {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (width <= 2 * height) return 0;
    // On a screen this wide the scaler matches the height, so a canvas unit is height / 750
    // pixels. At 2400 by 1080 the excess over 2:1 is 240 pixels, 120 a side, which makes 83.3
    // units.
    return static_cast<float>(width - 2 * height) * 0.5f * ManualHeight / static_cast<float>(height);
}

void UIManager::ResetUICameraOrthographicSize() {
    const Handle<engine::Camera> camera = UICamera();
    if (!camera) return;
    // Finds the perspective angle that shows the same height at z = 0 as the orthographic view. A
    // size of 3.75 seen from a distance of 10 gives a half angle of 20.6 degrees, and so a field
    // of view of 41.1.
    const float halfAngle = std::atan2(camera->OrthographicSize(), std::abs(camera->GetTransform()->Position().z));
    const float fieldOfView = 2 * halfAngle * 180 / std::numbers::pi_v<float>;
    engine::PropertyBlock& globals = engine::Shader::Globals();
    globals.SetMatrix("_PerspCamProj", engine::Matrix4::Perspective(fieldOfView, camera->Aspect(),
                                                                    camera->NearClipPlane(), camera->FarClipPlane()));
    // Shaders get a direction rather than angles, so the forward axis is turned by them first.
    const engine::Vector3 light = engine::Quaternion::Euler(kCharacterLightAngles) * engine::Vector3::Forward();
    globals.SetFloatArray("_GlobalCharLight", std::vector{light.x, light.y, light.z});
    camera->SetOrthographicSize(CameraSizeFor(TheRoot().canvasObject));
}

void UIManager::SetUICameraOrthographicSize(float size) {
    // Doesn't make the root: without a known camera the call does nothing.
    if (const Handle<engine::Camera> camera = TheRoot().camera) camera->SetOrthographicSize(size);
}

void UIManager::SetMatchWidthOrHeight() {
    const auto parent = GetTransform()->Parent();
    // The search starts at the parent, because the scaler sits on the canvas and not on the panel
    // root.
    const auto scaler = parent ? parent->GetComponentInChildren<engine::CanvasScaler>() : nullptr;
    if (scaler) TheRoot().screenScale = FollowScreen(*scaler).value_or(TheRoot().screenScale);
}

void UpdateMatchWidthOrHeight::OnUpdate() {
    // A scaler that has to be replaced is still followed below until a search has been made.
    if (m_scaler && !(m_scaler->Object()->ActiveInHierarchy() && m_scaler->GetTransform()->IsChildOf(GetTransform())))
        m_stale = true;
    if (m_stale) {
        ScalerSearches& searches = engine::Service<ScalerSearches>();
        if (std::exchange(searches.frame, engine::Time::FrameCount()) != searches.frame) {
            searches.made = 0;
            searches.cutBefore = std::exchange(searches.cut, false);
        }
        if (searches.made < kMostSearches) {
            ++searches.made;
            m_scaler = GetComponentInChildren<engine::CanvasScaler>();
            // Cleared even when nothing was found, so an object without a scaler doesn't search
            // again until it is enabled anew or its children change.
            m_stale = false;
        } else if (!std::exchange(searches.cut, true) && !searches.cutBefore) {
            base::LogError(
                "more than {0} components look for their canvas scaler in one frame: the rest look in later frames",
                kMostSearches);
        }
    }
    // Run on every update, so a resized or turned screen needs no event. The returned scale is
    // dropped; the root's stored one isn't touched.
    if (m_scaler) FollowScreen(*m_scaler);
}

}  // namespace rivod
