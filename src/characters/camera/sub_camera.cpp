/*
 * Splits the picture between two cameras by layer: SetUp turns a copy of the main camera into its
 * child, one depth higher, and ShowSubCamera moves the chosen layers from the main camera's
 * culling mask to the overlay's and back. LastMainCamera supplies the camera to copy and also
 * looks up the camera module, which the two pose setters then keep informed.
 */
#include "characters/camera/sub_camera.h"

#include "characters/camera/camera_module.h"
#include "characters/layer_names.h"

namespace rivod {

using engine::Camera;
using engine::Handle;
using engine::LayerMask;

RIVOD_COMPONENT(SubCamera, "SubCamera");

Handle<SubCamera> SubCamera::CreateSubCamera(const std::string& name, std::vector<std::string> layers) {
    if (!Camera::Main()) return {};
    Handle<engine::SceneObject> object = engine::SceneObject::Find(name);
    if (!object) object = engine::SceneObject::Create(name);
    const auto overlay = object->GetOrAddComponent<SubCamera>();
    overlay->SetUp(layers);
    return overlay;
}

void SubCamera::SetUp(const std::vector<std::string>& layers) {
    m_layers =
        layers.empty()
            ? LayerMask::Of({LayerName::Character, LayerName::EffectSkill, LayerName::Bubble, LayerName::ShadowCaster})
            : LayerMask{};
    for (const std::string& name : layers) m_layers = m_layers | LayerMask::Of(engine::Layers::FromName(name));

    const Camera& main = *LastMainCamera();
    m_kSubCamera = Object()->GetOrAddComponent<Camera>();
    m_kSubCamera->CopyFrom(main);
    // These settings have to follow CopyFrom, which would otherwise replace them with the main
    // camera's own. Clearing nothing is what leaves the main picture visible beneath the overlay.
    m_kSubCamera->SetCullingMask({});
    m_kSubCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    m_kSubCamera->SetDepth(main.Depth() + 1);
    GetTransform()->SetParent(main.GetTransform());
    GetTransform()->SetLocalPosition({});
    Object()->SetActive(false);
}

Handle<Camera> SubCamera::LastMainCamera() {
    // A camera once found is kept while its handle is not empty, so a later change of main camera
    // is not followed. On the first search the module's camera comes before Camera::Main().
    if (m_kLastCamera) return m_kLastCamera;
    if (!m_kCameraModule) m_kCameraModule = CameraModule::Current();
    return m_kLastCamera = m_kCameraModule ? m_kCameraModule->GetCamera() : Camera::Main();
}

void SubCamera::ShowSubCamera(bool show) {
    const Handle<Camera> main = Camera::Main();
    if (!m_kSubCamera || !main) return;
    Object()->SetActive(show);
    m_kSubCamera->SetCullingMask(show ? m_layers : LayerMask{});
    // With a main mask of 1110 and m_layers of 0110 in binary, showing leaves the main camera 1000
    // and hiding gives it 1110 again. Hiding adds the whole of m_layers, including a layer that
    // the main camera did not draw before.
    main->SetCullingMask(show ? main->CullingMask() & ~m_layers : main->CullingMask() | m_layers);
}

void SubCamera::SetSubCameraClearFlags(engine::CameraClearFlags flags) {
    if (m_kSubCamera) m_kSubCamera->SetClearFlags(flags);
}

Handle<Camera> SubCamera::DrivenCamera() {
    // Asks the module each time, so it follows a module that changes its camera, which the handle
    // kept by LastMainCamera does not.
    return m_kCameraModule ? m_kCameraModule->GetCamera() : LastMainCamera();
}

void SubCamera::SetMainCameraPos(engine::Vector3 position) {
    if (m_kCameraModule) m_kCameraModule->SetPos(position);
    if (const Handle<Camera> camera = DrivenCamera()) camera->GetTransform()->SetPosition(position);
}

void SubCamera::SetMainCameraRot(engine::Vector3 eulerAngles) {
    const auto rotation = engine::Quaternion::Euler(eulerAngles);
    if (m_kCameraModule) m_kCameraModule->SetRot(rotation);
    if (const Handle<Camera> camera = DrivenCamera()) camera->GetTransform()->SetRotation(rotation);
}

}  // namespace rivod
