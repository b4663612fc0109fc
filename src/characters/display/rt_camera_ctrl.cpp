/*
 * Hands out, hides and destroys cameras through one Registry, which is an engine service and maps
 * instance ids to cameras. GetRTCamrea is the one way in which cameras are made: it fills an empty
 * entry through NewCamera, which puts the camera into the next slot of the row. CreateTexture
 * stands apart from the registry and needs only the settings.
 */
#include "characters/display/rt_camera_ctrl.h"

#include <unordered_map>

#include "characters/layer_names.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace rivod {
namespace {

using engine::Camera;
using engine::Handle;
using engine::SceneObject;

constexpr float kRowHeight = -200;

struct Registry {
    Handle<SceneObject> root;
    std::unordered_map<int, Handle<Camera>> cameras;
    /// Slots are used again only once there is no camera at all.
    int lastSlot = 0;
};

Handle<Camera> NewCamera(Registry& registry) {
    if (!registry.root) {
        registry.root = SceneObject::Create("RTCameraRoot");
        engine::KeepAcrossLoads(registry.root);
    }
    const auto& settings = engine::Service<RTCameraCtrl::Settings>();
    const auto spacing = static_cast<float>(settings.OneOffset);
    const auto camera = SceneObject::Create("RTCamera", registry.root->GetTransform())->AddComponent<Camera>();
    // The slot is counted up before use, so with a spacing of 10 the first camera stands at x = 10
    // and the second at 20.
    camera->GetTransform()->SetLocalPosition({static_cast<float>(++registry.lastSlot) * spacing, kRowHeight, 0});
    camera->SetCullingMask(engine::LayerMask::Of({LayerName::UIRT}));
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::Clear());
    // Ties the depth of the view to the spacing. With 10 units and 45 degrees, a square view
    // reaches about 4.1 units to each side at its far end, well short of the next camera.
    camera->SetFarClipPlane(spacing);
    camera->SetFieldOfView(static_cast<float>(settings.CamFov));
    return camera;
}

}  // namespace

Handle<Camera> RTCameraCtrl::GetRTCamrea(int instanceId) {
    Registry& registry = engine::Service<Registry>();
    // For a new id this adds an empty entry, and the reference lets the new camera be stored
    // straight into it. An entry whose camera has been destroyed is refilled in the same way, but
    // in a new slot.
    Handle<Camera>& camera = registry.cameras[instanceId];
    if (!camera) camera = NewCamera(registry);
    return camera;
}

Handle<SceneObject> RTCameraCtrl::GetRTCamreaObj(int instanceId) {
    return GetRTCamrea(instanceId)->Object();
}

void RTCameraCtrl::HideRTCameraObj(int instanceId) {
    const Registry& registry = engine::Service<Registry>();
    // Indexing would add an empty entry for an unknown id, and the map would then not become
    // empty, which DeleteRTCameraObj waits for to restart the slots. The hidden camera keeps its
    // entry, and GetRTCamrea returns it without activating it.
    const auto found = registry.cameras.find(instanceId);
    if (found != registry.cameras.end() && found->second) found->second->Object()->SetActive(false);
}

void RTCameraCtrl::DeleteRTCameraObj(int instanceId) {
    Registry& registry = engine::Service<Registry>();
    if (const auto entry = registry.cameras.extract(instanceId); entry && entry.mapped()) {
        // Disabled first, so that it stops drawing whenever the destruction takes effect.
        entry.mapped()->SetEnabled(false);
        engine::Destroy(entry.mapped()->Object());
    }
    if (registry.cameras.empty()) registry.lastSlot = 0;
}

std::shared_ptr<engine::RenderTexture> RTCameraCtrl::CreateTexture(int width, int height) {
    const Settings& settings = engine::Service<Settings>();
    auto format = static_cast<engine::RenderTextureFormat>(settings.texture_format);
    // The setting is a plain number that may match no format; it then has no name, and ARGB32 is
    // used.
    if (engine::NameOf(format).empty()) format = engine::RenderTextureFormat::ARGB32;
    return std::make_shared<engine::RenderTexture>(width, height, settings.texture_depth, format,
                                                   settings.antiAliasing);
}

}  // namespace rivod
