/*
 * Runs a doll's life: it makes the node, fetches a pooled model for it, keeps the two together and
 * gives the model back. The synchronous path holds its model at once, while the asynchronous one
 * finishes the node first and receives the model in a callback, perhaps after the doll has moved
 * on or died. A shared ResourceUse ties each load to its doll and tells the callback whether the
 * model is still wanted. Layer and visibility requests are stored, so they also reach a model that
 * arrives later. Each way out goes through Release, which may run twice.
 */
#include "characters/doll/doll_control.h"

#include "characters/actor/host_actor_ctrl.h"
#include "characters/display/rt_camera_ctrl.h"
#include "characters/doll/body_capsule.h"
#include "characters/layer_names.h"
#include "characters/ports.h"
#include "characters/resource_use.h"
#include "engine/animation/animation.h"
#include "engine/core/core.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/camera.h"
#include "resources/resource_manager.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::Layers;
using engine::Quaternion;
using engine::Vector3;
using HostFramework::ResourceManager;

constexpr float kAgentRadius = 0.1f;
constexpr const char* kTreasureEffect = "BCommon_Box_Gold";
constexpr float kTreasureEffectTime = 2;

/// Dolls belong to no battle, and all take the first place of the first side.
HostFramework::ActorSpawn SpawnOf(const DollControl& doll, Vector3 position, engine::Vector2 direction) {
    return {.prefab = doll.ModelName,
            .formation = 1,
            .force = 1,
            .position = position,
            .direction = direction,
            .modelScale = doll.ModelScale};
}

}  // namespace

RIVOD_COMPONENT(DollControl, "DollControl");

// Only builds and labels the node. Pose, layer and model are left to the callers.
Handle<DollControl> DollControl::CreateNode(const DollOptions& options) {
    const auto node = engine::SceneObject::Create(options.nodeName, options.root);
    const auto doll = node->AddComponent<DollControl>();
    doll->m_DollObj = node;
    doll->ModelName = options.modelName;
    doll->DollType = options.type;
    doll->ModelScale = options.modelScale;
    doll->IsUIShow = options.isUIShow;
    return doll;
}

Handle<DollControl> DollControl::CreateDoll(const DollOptions& options) {
    const Handle<DollControl> doll = CreateNode(options);
    doll->Object()->SetLayer(Layers::kUI);
    if (doll->WantsModel()) {
        doll->Hold(ResourceManager::LoadPrefabSyncAndCreateActorCtrl(SpawnOf(*doll, {}, {1, 0})).As<HostActorCtrl>());
    }
    if (doll->m_ModelObj) {
        // The doll takes over the use that the pool's maker counted.
        doll->m_modelUse = std::make_shared<ResourceUse>(doll->ModelName);
        doll->m_modelUse->Arrive();
        // The actor was spawned at the origin, so it is moved to the node now instead of at the
        // next update.
        doll->Glue();
    }
    if (options.isUIShow) doll->SetLayerID(Layers::kUI);
    doll->AddAgentAndCollider(options);
    return doll;
}

Handle<DollControl> DollControl::CreateDollAsync(const DollOptions& options, LoadedAction onLoaded) {
    const Handle<DollControl> doll = CreateUnloaded(options);
    // Comes last because the callback can run inside this call and has to find a finished doll.
    doll->LoadModel(std::move(onLoaded));
    return doll;
}

Handle<DollControl> DollControl::CreateUnloaded(const DollOptions& options) {
    const Handle<DollControl> doll = CreateNode(options);
    engine::Transform& node = *doll->GetTransform();
    if (options.isRTMode) {
        const auto camera = doll->OwnCamera();
        // The parent is set before the local pose, so that without a root the given position
        // counts from the camera.
        if (!options.root) node.SetParent(camera->GetTransform(), false);
        doll->SetRTWidthAndHeight(options.rtWidth, options.rtHeight);
    }
    // The scale option is in percent: 150 gives the node a scale of 1.5, which Glue later copies
    // to the model.
    node.SetLocalPose(options.localPosition, Quaternion::Euler(options.localEulerAngles),
                      Vector3::One() * (static_cast<float>(options.modelScale) / 100));

    // The texture layer wins when isUIShow is set as well. No model exists yet, so SetLayerID only
    // records the layer here.
    if (options.type == DollTypeEnum::UIShowRt) {
        doll->SetLayerID(LayerName::UIRT);
    } else if (options.isUIShow) {
        doll->SetLayerID(Layers::kUI);
    }
    if (doll->m_iLayerID >= 0) doll->Object()->SetLayer(doll->m_iLayerID);
    doll->AddAgentAndCollider(options);
    return doll;
}

void DollControl::AddAgentAndCollider(const DollOptions& options) {
    if (!options.addNavAgent) return;
    m_NavAgent = Object()->GetOrAddComponent<engine::NavAgent>();
    m_NavAgent->radius = kAgentRadius;
    m_NavAgent->avoidance = engine::Avoidance::None;
    if (options.addCollider) FitBodyCapsule(*Object());
}

bool DollControl::WantsModel() const {
    return !ModelName.empty() && DollType != DollTypeEnum::None;
}

bool DollControl::IsLoading() const {
    // False again after DeleteModel, which drops the use along with the load.
    return m_modelUse && !m_modelUse->HasArrived();
}

void DollControl::LoadModel(LoadedAction onLoaded) {
    // Releases the use of an earlier load too, so that its callback stops without touching the new
    // model.
    DeleteModel();
    if (!WantsModel()) return;

    // Stored before the request goes out, since the callback may run before the request returns.
    // The callback keeps its own reference, because m_modelUse may belong to a later load by then.
    const auto use = m_modelUse = std::make_shared<ResourceUse>(ModelName);
    const auto onSpawned = [doll = Handle(this), use, onLoaded](Handle<GameBase::PoolCtrl> actor) {
        // A doll that was never active hears nothing of its own destruction.
        if (!doll) use->Release();
        // The load was dropped while it was under way, so the actor that still came goes straight
        // back to its pool.
        if (use->IsReleased() && actor) actor->Release();
        // Ends the callback for a released use; past this point the doll is alive and still wants
        // this model. The actor may be empty all the same, and onLoaded runs even then.
        if (!use->Arrive()) return;
        doll->OnModelArrived(actor.As<HostActorCtrl>());
        onLoaded(doll);
    };
    // Turns the yaw into a direction on the ground: 0 degrees gives (0, 1) and 90 degrees gives
    // (1, 0).
    const float yaw = GetTransform()->LocalEulerAngles().y * engine::kDegToRad;
    ResourceManager::LoadPrefabAsyncAndCreateActorCtrl(
        SpawnOf(*this, GetTransform()->Position(), {std::sin(yaw), std::cos(yaw)}), onSpawned);
}

void DollControl::OnModelArrived(Handle<HostActorCtrl> actor) {
    Hold(actor);
    if (!m_ModelObj) return;
    if (m_iLayerID >= 0) m_ModelObj->SetLayerRecursively(m_iLayerID);
    // The wish to hide is used up here, so a later replacement model is not hidden by it.
    if (std::exchange(m_hideOnArrival, false)) m_ModelObj->SetActive(false);
    if (DollType != DollTypeEnum::UIShowRt) return;
    // A replaced model keeps the texture that the image shows already.
    if (!m_texRT) m_texRT = RTCameraCtrl::CreateTexture(m_RT_width, m_RT_height);
    OwnCamera()->Object()->SetActive(true);
}

void DollControl::Hold(Handle<HostActorCtrl> actor) {
    if (!actor) return;
    m_ActorCtrl = actor;
    m_ModelObj = actor->Object();
    m_AniCtrl = actor->GetComponentInChildren<engine::Animation>();
}

void DollControl::SetActorCtrl(Handle<HostActorCtrl> actor) {
    // Sets the controller alone. ModelObj stays empty, so Glue does not move this actor, yet
    // DeleteModel can still release it.
    if (!m_ActorCtrl) m_ActorCtrl = actor;
}

void DollControl::TryReCreateDoll(const std::string& modelName, int modelScale, LoadedAction onLoaded) {
    // Only the name and the spawn scale change. The node's pose, the layer and the render texture
    // carry over to the next model.
    ModelName = modelName;
    ModelScale = modelScale;
    LoadModel(std::move(onLoaded));
}

void DollControl::DeleteModel() {
    if (m_ModelObj) RestoreModelForPool();
    // The handles are copied and the fields emptied first, so code that runs during the release
    // sees a doll without a model. The actor goes before the use, because giving up the use could
    // destroy the pool it returns to.
    const Handle<HostActorCtrl> actor = m_ActorCtrl;
    const std::shared_ptr<ResourceUse> use = m_modelUse;
    ForgetModel();
    if (actor && actor->IsInitialized()) actor->Release();
    if (use) use->Release();
}

// The next user of the pooled model expects it as a scene character, so what a panel changed is
// reset: layer, shadow, box collider and projection. Needs a model, and DollType and IsUIShow as
// they were during its use.
void DollControl::RestoreModelForPool() {
    const bool onInterface = IsUIShow || DollType == DollTypeEnum::UIShowRt;
    if (onInterface || m_ModelObj->Layer() == Layers::FromName(LayerName::ShadowCaster)) {
        if (const auto shadow = m_ModelObj->GetTransform()->Find("Shadow")) shadow->Object()->SetActive(true);
        m_ModelObj->SetLayerRecursively(Layers::FromName(LayerName::Character));
    }
    const auto box = m_ModelObj->GetComponentInChildren<engine::BoxCollider>(true);
    if (box) box->Object()->SetActive(true);
    if (m_ActorCtrl && m_ActorCtrl->IsOrthographic()) m_ActorCtrl->PerspectiveMode();
}

// Lets go without giving anything back; the caller has to release the actor and the use, or leave
// them on purpose as Die does.
void DollControl::ForgetModel() {
    m_ActorCtrl = {};
    m_AniCtrl = {};
    m_ModelObj = {};
    m_modelUse.reset();
}

void DollControl::Release() {
    // Has to precede the reset of DollType, which RestoreModelForPool reads. The cleared name and
    // type then make a later LoadModel do nothing.
    DeleteModel();
    ReleaseRenderTexture();
    ModelName.clear();
    DollType = DollTypeEnum::None;
    DestroyNode();
}

void DollControl::Die(bool isTreasure) {
    // A doll that is still loading has no actor and skips to Release, which drops the load.
    if (const Handle<HostActorCtrl> actor = m_ActorCtrl) {
        // The use of the model stays counted: giving it back could destroy the pool under the dying actor.
        ForgetModel();
        actor->Die(isTreasure ? "" : HostActorCtrl::kDeathEffect);
        ActorEffects* effects = isTreasure ? engine::Port<ActorEffects>::Find() : nullptr;
        if (effects) {
            effects->PlayEffectOnPosition(kTreasureEffect, actor->GetTransform()->Position(), kTreasureEffectTime);
        }
    }
    Release();
}

void DollControl::DestroyNode() {
    // The field is emptied by the exchange, so DollObj() is already empty while the node is being
    // destroyed.
    engine::Destroy(std::exchange(m_DollObj, {}));
}

void DollControl::OnCreate() {
    PrepareImageMaterial();
}

void DollControl::OnUpdate() {
    if (IsUpdate) Glue();
    // Needs both: the texture exists only after a model has arrived, and the image may be gone
    // before the doll.
    if (m_texRT && m_imageRT) StepRenderTexture();
}

void DollControl::OnDestroy() {
    // Covers a node that was destroyed from outside. After a normal Release this second pass finds
    // the model and texture already given back.
    if (!engine::Runtime::Current().IsQuitting()) Release();
}

void DollControl::Glue() {
    if (IsCustomCtrlModel || !m_ModelObj) return;
    const engine::Transform& node = *GetTransform();
    engine::Transform& model = *m_ModelObj->GetTransform();
    const Handle<engine::Transform> modelParent = model.Parent();
    // Node and model can have different parents, so the position goes through world space. Under
    // an unturned, unscaled parent at (10, 0, 0), a node at (12, 0, 3) puts the model at (2, 0,
    // 3). Rotation and scale are copied as local values.
    const Vector3 position = modelParent ? modelParent->InverseTransformPoint(node.Position()) : node.Position();
    model.SetLocalPose(position, node.LocalRotation(), node.LocalScale());
}

void DollControl::WarpAgent(Vector3 position) {
    if (m_NavAgent) m_NavAgent->Warp(position);
}

void DollControl::SetPosOffset(Vector3 offset) {
    GetTransform()->SetPosition(GetTransform()->Position() + offset);
}

void DollControl::SetPosRotScale(Vector3 position, Quaternion rotation, Vector3 scale) {
    GetTransform()->SetPosition(position);
    GetTransform()->SetLocalRotation(rotation);
    GetTransform()->SetLocalScale(scale);
    // Glued at once, so the model is in place before the next update and also when IsUpdate is
    // off.
    Glue();
    WarpAgent(position);
}

void DollControl::SetRot(Vector3 eulerAngles) {
    GetTransform()->SetLocalEulerAngles(eulerAngles);
    Glue();
}

void DollControl::SetPosRot(Vector3 position, Quaternion rotation, bool disableAgent) {
    // An agent that is to be used is enabled before it is warped.
    if (m_NavAgent) m_NavAgent->SetEnabled(!disableAgent);
    GetTransform()->SetPosition(position);
    GetTransform()->SetLocalRotation(rotation);
    Glue();
    if (!disableAgent) WarpAgent(position);
}

void DollControl::SetBornPos(Vector3 position, float yaw) {
    GetTransform()->SetPosition(position);
    GetTransform()->SetEulerAngles({0, yaw, 0});
    WarpAgent(position);
}

void DollControl::SetModelActive(bool active) {
    // With no model yet, hiding is noted for its arrival, and a later call with true cancels the
    // note.
    m_hideOnArrival = !active && !m_ModelObj;
    if (m_ModelObj) m_ModelObj->SetActive(active);
}

void DollControl::SetLayerID(int layer) {
    m_iLayerID = layer;
    if (m_ModelObj) m_ModelObj->SetLayerRecursively(layer);
}

void DollControl::SetLayerID(std::string_view layerName) {
    SetLayerID(Layers::FromName(layerName));
}

void DollControl::SetCustomCtrlModel(bool custom, bool setPosition) {
    IsCustomCtrlModel = custom;
    if (!setPosition || !m_ModelObj) return;
    // The pose goes from the old mover to the new one. On taking back, the node moves to the
    // model; otherwise the next Glue would pull the model to where the node was left.
    const engine::Transform& from = *(custom ? GetTransform() : m_ModelObj->GetTransform());
    engine::Transform& to = *(custom ? m_ModelObj->GetTransform() : GetTransform());
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
    if (!custom) WarpAgent(from.Position());
}

}  // namespace rivod
