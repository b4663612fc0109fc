/*
 * Draws chosen models from the light's direction into a texture and projects it onto the receiving
 * layer. Adding a model moves it to the caster layer and collects its renderers, the first of
 * which marks the texture as due. OnLateUpdate builds a texture that is due, fits the light camera
 * around the casters and copies the fit to the projector, which sits on the same object and so
 * shares the camera's pose. Removing the casters drops the texture and switches both off.
 */
#include "scenes/shadows/shadow_projector.h"

#include <algorithm>

#include "characters/layer_names.h"
#include "engine/render/camera.h"
#include "engine/render/projector.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "scenes/common/live_instance.h"
#include "scenes/scheduler/scene_scheduler_native.h"
#include "scenes/shadows/shadow_utils.h"

namespace rivod {
namespace {

using namespace engine;

constexpr std::string_view kReceiverLayer = "ShadowReceive";
constexpr std::string_view kDefaultLightName = "Parkour_light_Cha";

// A null root or an unknown layer name, which comes back negative, changes nothing.
void MoveToLayer(Handle<SceneObject> root, std::string_view layerName) {
    if (const int layer = Layers::FromName(layerName); root && layer >= 0) root->SetLayerRecursively(layer);
}

}  // namespace

RIVOD_COMPONENT(ShadowProjector, "ShadowProjector");

void ShadowProjector::Describe(Fields<ShadowProjector>& fields) {
    fields.Add("lightObject", &ShadowProjector::m_LightObject)
        .Add("shadowReplaceShader", &ShadowProjector::m_shadowReplaceShader)
        .Add("textureWidth", &ShadowProjector::m_TextureWidth)
        .Add("textureHeight", &ShadowProjector::m_TextureHeight)
        .Add("shadowFactor", &ShadowProjector::m_ShadowFactor)
        .Add("bulerWidth", &ShadowProjector::m_bulerWidth)
        .Add("boundsOffset", &ShadowProjector::m_boundsOffset);
}

Handle<ShadowProjector> ShadowProjector::GetInstance(bool isReset) {
    Handle<ShadowProjector>& instance = LiveInstance<ShadowProjector>();
    if (instance && !isReset) return instance;
    const Handle<SceneObject> object = SceneSchedulerNative::Find("ShadowProjector");
    if (const auto found = object ? object->GetComponent<ShadowProjector>() : nullptr) instance = found;
    return instance;
}

void ShadowProjector::SetLightObject(Handle<SceneObject> light) {
    if (const auto instance = GetInstance(true)) instance->AimAlong(light);
}

bool ShadowProjector::AddShadowCasterList(Model root, bool hideBlobShadow, bool isReset) {
    const Handle<ShadowProjector> instance = GetInstance(isReset);
    if (instance) instance->SetShadowCasterList(root, hideBlobShadow);
    return static_cast<bool>(instance);
}

void ShadowProjector::RemoveAllShadowCasterList() {
    // Reads the known instance without searching, since a search could replace it by a projector
    // that does not hold these casters.
    if (const auto instance = LiveInstance<ShadowProjector>()) instance->RemoveShadowCasterList();
}

void ShadowProjector::OnStart() {
    m_projector = GetComponent<Projector>();
    CreateLightCamera();
    if (m_projector) {
        m_projector->SetIgnoreLayers(~LayerMask::Of({kReceiverLayer}));
        // It has nothing to show until there is a texture.
        m_projector->SetEnabled(false);
    }

    const Handle<Transform> parent = GetTransform()->Parent();
    const Handle<Transform> beside = parent ? parent->Find(kDefaultLightName) : nullptr;
    // A light set on the component wins, then the neighbour of the default name; with neither, the
    // object keeps its rotation.
    AimAlong(m_LightObject || !beside ? m_LightObject : beside->Object());
}

void ShadowProjector::OnDestroy() {
    // The casters are pooled models, which outlive the scene.
    RemoveShadowCasterList();
}

void ShadowProjector::AimAlong(Handle<SceneObject> light) {
    m_LightObject = light;
    if (light) GetTransform()->SetRotation(light->GetTransform()->Rotation());
}

void ShadowProjector::CreateLightCamera() {
    m_lightCamera = Object()->AddComponent<Camera>();
    // Stays off until BuildTexture gives it a target. The lens set here lasts only until the first
    // fit by ShadowUtils::SetLightCamera.
    m_lightCamera->SetEnabled(false);
    m_lightCamera->SetOrthographic(true);
    m_lightCamera->SetOrthographicSize(1);
    m_lightCamera->SetNearClipPlane(0);
    m_lightCamera->SetFarClipPlane(0.1f);
    m_lightCamera->SetCullingMask(LayerMask::Of({LayerName::ShadowCaster}));
    m_lightCamera->SetClearFlags(CameraClearFlags::SolidColor);
    m_lightCamera->SetBackgroundColor(Color::Clear());
    m_lightCamera->SetReplacementShader(
        m_shadowReplaceShader ? m_shadowReplaceShader : Shader::Find("Projector/Caster"), "RenderType");
}

void ShadowProjector::SetShadowCasterList(Model root, bool hideBlobShadow) {
    if (!root) return;
    m_ObjectChangeLayerList.push_back(root);
    MoveToLayer(root, LayerName::ShadowCaster);
    // Hidden before the renderers are collected below: that search covers active objects only, so
    // the blob does not become a caster itself.
    if (const Handle<Transform> blob = hideBlobShadow ? root->GetTransform()->Find("Shadow") : nullptr) {
        m_ShadowObjList.push_back(blob->Object());
        blob->Object()->SetActive(false);
    }
    // If the layer does not exist, the move above did nothing, and the light camera, which draws
    // that layer alone, could not see these renderers.
    if (root->Layer() != Layers::FromName(LayerName::ShadowCaster)) return;

    for (const Handle<Renderer> renderer : root->GetComponentsInChildren<Renderer>()) {
        if (std::ranges::find(m_shadowCasterList, renderer) != m_shadowCasterList.end()) continue;
        // An empty list means that no texture is up, since removal drops it, so the first caster
        // asks for a new one.
        if (m_shadowCasterList.empty()) m_isTexturePropertyChanged = true;
        m_shadowCasterList.push_back(renderer);
    }
}

void ShadowProjector::RemoveShadowCasterList() {
    m_shadowCasterList.clear();
    DropTexture();
    // Taking the lists out leaves them empty, so a second call, such as the one from OnDestroy,
    // has nothing left to restore.
    for (const Model root : std::exchange(m_ObjectChangeLayerList, {})) MoveToLayer(root, LayerName::Character);
    for (const Handle<SceneObject> blob : std::exchange(m_ShadowObjList, {})) {
        if (blob) blob->SetActive(true);
    }
}

void ShadowProjector::OnLateUpdate() {
    if (m_shadowCasterList.empty() || !m_projector || !m_lightCamera) return;
    // Built on demand, so several property changes within one frame cost one rebuild, and none is
    // made while there are no casters.
    if (m_isTexturePropertyChanged) BuildTexture();

    ShadowUtils::SetLightCamera(CasterBounds(), *m_lightCamera);
    m_projector->SetAspect(m_lightCamera->Aspect());
    m_projector->SetOrthographicSize(m_lightCamera->OrthographicSize());
    m_projector->SetNearClipPlane(m_lightCamera->NearClipPlane());
    m_projector->SetFarClipPlane(m_lightCamera->FarClipPlane());
}

// Needs at least one caster, which OnLateUpdate has checked: front and subspan(1) are undefined on
// an empty list.
Bounds ShadowProjector::CasterBounds() const {
    const Handle<Renderer> first = m_shadowCasterList.front();
    Bounds box = first ? first->WorldBounds() : Bounds();
    for (const Handle<Renderer> caster : std::span(m_shadowCasterList).subspan(1)) {
        if (caster) box.Encapsulate(caster->WorldBounds());
    }
    // Expand grows the whole size, hence the factor: an offset of 0.5 makes a box 4 wide 5 wide,
    // half a unit more on either side.
    box.Expand(2 * m_boundsOffset);
    return box;
}

void ShadowProjector::BuildTexture() {
    DropTexture();
    m_shadowTexture =
        std::make_shared<RenderTexture>(TextureWidth(), TextureHeight(), 0, RenderTextureFormat::ARGB4444);
    if (const std::shared_ptr<Material>& material = m_projector->GetMaterial()) {
        material->SetTexture("_ShadowTex", m_shadowTexture);
        material->SetFloat("_bulerWidth", m_bulerWidth);
        material->SetFloat("_shadowfactor", m_ShadowFactor);
    }
    m_lightCamera->SetTargetTexture(m_shadowTexture);
    m_lightCamera->SetEnabled(true);
    m_projector->SetEnabled(true);
    m_isTexturePropertyChanged = false;
}

void ShadowProjector::DropTexture() {
    if (!m_shadowTexture) return;
    if (m_lightCamera) {
        // Unhooked before the texture is destroyed, so that the camera does not keep a destroyed
        // target.
        m_lightCamera->SetTargetTexture(nullptr);
        m_lightCamera->SetEnabled(false);
    }
    if (m_projector) m_projector->SetEnabled(false);
    std::exchange(m_shadowTexture, nullptr)->Destroy();
}

}  // namespace rivod
