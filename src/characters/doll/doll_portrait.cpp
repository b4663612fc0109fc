#include "characters/doll/doll_control.h"

#include "characters/display/rt_camera_ctrl.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "resources/resource_manager.h"

// The doll's portrait: a camera of its own draws the model into a render texture, which an image of a panel shows.

namespace rivod {
namespace {

using engine::Handle;

/// Of every image that shows a doll's render texture.
struct SharedImageMaterial {
    std::shared_ptr<engine::Material> material;
};

}  // namespace

void DollControl::PrepareImageMaterial() {
    auto& material = engine::Service<SharedImageMaterial>().material;
    if (engine::IsAlive(material)) return;
    material = HostFramework::ResourceManager::LoadFromLocalRes<engine::Material>("Material/UI_NoAlpha");
    if (!material) base::LogError("!!!m_MatNoAlpha Error: m_MatNoAlpha not find!!!");
}

void DollControl::SetRTWidthAndHeight(int width, int height) {
    m_RT_width = width;
    m_RT_height = height;
}

void DollControl::SetImageRT(Handle<engine::RawImage> image, bool needMask) {
    m_MatNoAlpha_NeedMask = needMask;
    if (!image) return;
    m_imageRT = image;
    image->Object()->SetActive(false);
    image->SetTexture(nullptr);
}

Handle<engine::SceneObject> DollControl::TextureRTObj() const {
    return m_imageRT ? m_imageRT->Object() : nullptr;
}

Handle<engine::Camera> DollControl::OwnCamera() {
    m_hasCamera = true;
    const Handle<engine::Camera> camera = RTCameraCtrl::GetRTCamrea(InstanceId());
    // Without a target it would wipe the screen.
    if (!camera->TargetTexture()) camera->SetEnabled(false);
    return camera;
}

void DollControl::StepRenderTexture() {
    if (!m_imageRT->GetTexture()) {
        m_imageRT->SetTexture(m_texRT);
        if (const auto& material = engine::Service<SharedImageMaterial>().material) {
            material->SetFloat("_EnableMask", m_MatNoAlpha_NeedMask ? 1 : 0);
            m_imageRT->SetMaterial(material);
        }
        m_imageRT->Object()->SetActive(true);
    }
    engine::Camera& camera = *OwnCamera();
    camera.SetTargetTexture(m_texRT);
    camera.SetCullingMask(engine::LayerMask::Of(m_iLayerID));
    camera.SetEnabled(true);
}

void DollControl::ReleaseRenderTexture() {
    if (std::exchange(m_hasCamera, false)) RTCameraCtrl::DeleteRTCameraObj(InstanceId());
    const auto texture = std::exchange(m_texRT, nullptr);
    if (!texture) return;
    // The image may show a successor's texture by now.
    if (m_imageRT && m_imageRT->GetTexture() == texture) m_imageRT->SetTexture(nullptr);
    texture->Destroy();
}

}  // namespace rivod
