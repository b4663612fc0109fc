/*
 * Keeps a registry of the dolls shown in panels, keyed by instance id, and of the lights they
 * stand in, keyed by side. A create call builds the doll, claims a light if one is wanted and then
 * starts the load; later calls find the doll by its id and pass the request on. The two maps
 * belong together: a light lists the ids that use it, and removing a doll strikes its id there, so
 * the last user takes the light with it. Models can arrive late or vanish in between, so lookups
 * may yield an empty handle, which is tested before use.
 */
#include "characters/display/show_ui_model.h"

#include "base/numbers.h"
#include "characters/actor/host_actor_ctrl.h"
#include "characters/display/panel_doll.h"
#include "characters/display/rt_camera_ctrl.h"
#include "characters/layer_names.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/tween/action_task.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vector3;

constexpr int kFirstSide = 1;
constexpr int kSecondSide = 2;
constexpr float kSideYaw = 133;
constexpr Vector3 kSideLightAngles{35.432f, -97.789f, 162.126f};

// The instance passes shared_from_this() to its callbacks, so it has to be owned by a shared_ptr
// from the start.
struct Shared {
    std::shared_ptr<ShowUIModel> instance = std::make_shared<ShowUIModel>();
};

/// What a side is called in the names and light keys of render-texture models.
int TextureSide(int side) {
    // The sum is a double, so a side near the top of int is clamped instead of overflowing. Side 1
    // gives 101, which keeps its light apart from panel lights 1 and 2.
    return base::Saturate<int>(100.0 + side);
}

/// The world scale of a model of `scale` percent; on a narrow screen it shrinks with the interface.
float SizeInInterface(int scale) {
    // With scale 200, an orthographic size of 5 and a height scale 1.25 times the width scale, the
    // result is 200 * 5 / 125 = 8 instead of 10. A ratio that is not finite, as from a width scale
    // of zero, falls back to the plain divisor 100.
    const float narrowness = UIManager::ScreenHeightScale() / UIManager::ScreenWidthScale();
    const float divisor = engine::IsFinite(narrowness) && narrowness > 1 ? 100 * narrowness : 100;
    return static_cast<float>(scale) * UIManager::UICamera()->OrthographicSize() / divisor;
}

Handle<engine::Light> NewLight(std::string name, Handle<engine::Transform> parent, std::string_view layer) {
    const auto light = SceneObject::Create(std::move(name), parent)->AddComponent<engine::Light>();
    // The mask confines the light to one layer; without it the light would also fall on the models
    // of the other side.
    light->SetCullingMask(engine::LayerMask::Of({layer}));
    return light;
}

}  // namespace

std::shared_ptr<ShowUIModel> ShowUIModel::GetInst() {
    return engine::Service<Shared>().instance;
}

int ShowUIModel::CreateUIModel(int side, const std::string& modelName, int scale, int xOffset, int yOffset, Node root) {
    const float yaw = side == kFirstSide ? kSideYaw : side == kSecondSide ? -kSideYaw : 0;
    return CreateUIModel(side, modelName, scale, xOffset, yOffset, root, {0, yaw, 0});
}

int ShowUIModel::CreateUIModel(int side, const std::string& modelName, int scale, int xOffset, int yOffset, Node root,
                               Vector3 rotation) {
    // The size is a factor while the doll's option is in percent, so a size of 8 is passed on as
    // 800, clamped to the range of int.
    const float size = SizeInInterface(scale);
    const auto doll = CreatePanelDoll({.modelName = modelName,
                                       .modelScale = base::Saturate<int>(size * 100),
                                       .nodeName = modelName + "_" + std::to_string(side) + "_uidoll",
                                       .root = root,
                                       .localEulerAngles = rotation},
                                      size, {static_cast<float>(xOffset), -static_cast<float>(yOffset), 0});
    const int id = doll->InstanceId();
    // Registered before the load starts, so the id works at once and a removal can also drop a
    // load that is still running.
    m_DollDic[id] = doll;
    // The doll remembers the layer and applies it when the model arrives. A side other than 2
    // stays on the doll's first layer and shares the light of side 1.
    if (side == kSecondSide) doll->SetLayerID(LayerName::UI2);
    UseSideLight(side == kSecondSide ? kSecondSide : kFirstSide, id);
    doll->LoadModel({});
    return id;
}

int ShowUIModel::CreateUIModelRT(int side, const std::string& modelName, bool needAddLight, int scale, Vector3 position,
                                 Vector3 rotation, Node root, int width, int height, Handle<engine::RawImage> image,
                                 bool needMask, ObjectAction onComplete) {
    const auto doll =
        DollControl::CreateUnloaded({.modelName = modelName,
                                     .modelScale = scale,
                                     .nodeName = modelName + "_" + std::to_string(TextureSide(side)) + "_uidoll_rt",
                                     .root = root,
                                     .localPosition = position,
                                     .localEulerAngles = rotation,
                                     .type = DollTypeEnum::UIShowRt,
                                     .isRTMode = true,
                                     .rtWidth = width,
                                     .rtHeight = height});
    const int id = doll->InstanceId();
    doll->SetImageRT(image, needMask);
    if (needAddLight) AddTextureLight(side, id);
    // The entry is made before onComplete runs, so the callback can already use the id. Holding
    // self keeps this object alive until the load is done.
    doll->LoadModel([self = shared_from_this(), side, onComplete](Handle<DollControl> loaded) {
        self->m_DollDic[loaded->InstanceId()] = loaded;
        if (!onComplete) return;
        onComplete(loaded->DollObj());
        // onComplete may have released the doll, so its handle is tested again.
        if (loaded && side != kFirstSide) loaded->SetLayerID(LayerName::UI2);
    });
    return id;
}

void ShowUIModel::UseSideLight(int side, int id) {
    const Handle<SceneObject> canvas = UIManager::UICanvasObj();
    if (!canvas) return;
    SharedLight& shared = m_lights[side];
    // Empty for a side that had no light yet, and also after the last user dropped it; both cases
    // build a new one.
    if (!shared.light) {
        const std::string_view layer = side == kFirstSide ? LayerName::UI : LayerName::UI2;
        shared = {NewLight("UILight_" + std::to_string(side), canvas->GetTransform(), layer), {}};
        shared.light->GetTransform()->SetLocalEulerAngles(kSideLightAngles);
    }
    // Undoes an earlier SetLightOn(side, false), so a new model does not stand in the dark.
    shared.light->Object()->SetActive(true);
    shared.users.push_back(id);
}

void ShowUIModel::AddTextureLight(int side, int id) {
    if (FindLight(TextureSide(side))) return;
    // The light hangs beside the camera of this model, under the same parent, and counts this
    // model as its user.
    const Node cameraRoot = RTCameraCtrl::GetRTCamreaObj(id)->GetTransform()->Parent();
    const std::string_view layer = side == kFirstSide ? LayerName::UIRT : LayerName::UI2;
    m_lights[TextureSide(side)] = {NewLight("UIModelRTLight", cameraRoot, layer), {id}};
}

void ShowUIModel::DropLightUse(int id) {
    for (auto& [key, shared] : m_lights) {
        // Skips lights that this id never used and those that others still need. With users 5 and
        // 7, dropping 5 keeps the light and dropping 7 destroys it.
        if (std::erase(shared.users, id) == 0 || !shared.users.empty()) continue;
        // The map entry stays with an empty handle, so the loop's iterator remains valid and
        // UseSideLight can fill the entry again.
        if (const auto light = std::exchange(shared.light, {})) engine::Destroy(light->Object());
    }
}

void ShowUIModel::RemoveModelDoll(int id) {
    // Taking the entry out first makes a second call with the same id do nothing.
    const auto entry = m_DollDic.extract(id);
    if (!entry) return;
    // Comes before the test of the handle, so a doll that was destroyed elsewhere still gives up
    // its light.
    DropLightUse(id);
    if (entry.mapped()) entry.mapped()->Release();
}

void ShowUIModel::ClearAllModeDoll() {
    // Both maps are swapped for empty ones before their contents go, so a call back into this
    // object during a release cannot disturb the loop.
    for (const auto& [id, doll] : std::exchange(m_DollDic, {})) {
        if (doll) doll->Release();
    }
    for (const auto& [key, shared] : std::exchange(m_lights, {})) {
        if (shared.light) engine::Destroy(shared.light->Object());
    }
}

Handle<DollControl> ShowUIModel::FindDoll(int id) const {
    const auto found = m_DollDic.find(id);
    return found != m_DollDic.end() ? found->second : nullptr;
}

// Empty for an unknown id, and also while the model is still loading.
Handle<HostActorCtrl> ShowUIModel::FindActor(int id) const {
    const Handle<DollControl> doll = FindDoll(id);
    return doll ? doll->ActorCtrl() : nullptr;
}

Handle<engine::Light> ShowUIModel::FindLight(int key) const {
    const auto found = m_lights.find(key);
    return found != m_lights.end() ? found->second.light : nullptr;
}

void ShowUIModel::SetPosAndRot(int id, Vector3 position, engine::Quaternion rotation, Vector3 scale) {
    if (const auto doll = FindDoll(id)) doll->SetPosRotScale(position, rotation, scale);
}

void ShowUIModel::SetRot(int id, float yaw) {
    if (const auto doll = FindDoll(id)) doll->SetRot({0, yaw, 0});
}

void ShowUIModel::SetModelActive(int id, bool active) {
    if (const auto doll = FindDoll(id)) doll->SetModelActive(active);
}

void ShowUIModel::IsSetCustomCtrlModel(int id, bool custom) {
    // Passing true lets the new mover start at the old one's place, so the model does not jump at
    // the handover.
    if (const auto doll = FindDoll(id)) doll->SetCustomCtrlModel(custom, true);
}

Handle<SceneObject> ShowUIModel::GetModelObj(int id) const {
    const auto doll = FindDoll(id);
    return doll ? doll->ModelObj() : nullptr;
}

Handle<SceneObject> ShowUIModel::GetTextureRTObj(int id) const {
    const auto doll = FindDoll(id);
    return doll ? doll->TextureRTObj() : nullptr;
}

void ShowUIModel::ModelPlayAnimation(int id, AnimType type) {
    const Handle<HostActorCtrl> actor = FindActor(id);
    if (!actor) return;
    actor->PlayAnim(type);
    if (type == AnimType::SPE_IDLE) return;
    // The id is looked up again after the delay, because the doll may have been removed or given
    // another model by then.
    engine::ActionTask::AfterDelay(actor->GetAnimLength(type), [self = shared_from_this(), id](const auto&) {
        if (const Handle<HostActorCtrl> shown = self->FindActor(id)) shown->PlayAnim(AnimType::IDLE);
    });
}

void ShowUIModel::DollControlPlayAnimation(Handle<SceneObject> node, AnimType type) {
    const Handle<DollControl> doll = node ? node->GetComponent<DollControl>() : nullptr;
    // Goes through the id, so a doll that is not registered here is left alone.
    if (doll) ModelPlayAnimation(doll->InstanceId(), type);
}

float ShowUIModel::GetModelAnimationLength(int id, AnimType type) const {
    const Handle<HostActorCtrl> actor = FindActor(id);
    return actor && actor->m_kAnimCtrl ? actor->GetAnimLength(type) : -1;
}

void ShowUIModel::SetLightOn(int side, bool on) {
    if (const auto light = FindLight(side)) light->Object()->SetActive(on);
}

void ShowUIModel::ModifyLight(int side, float intensity, float /*bounceIntensity*/) {
    if (const auto light = FindLight(side)) light->SetIntensity(intensity);
}

void ShowUIModel::ModifyLightTrans(int side, const engine::Transform& like) {
    if (const auto light = FindLight(side)) light->GetTransform()->SetLocalRotation(like.LocalRotation());
}

void ShowUIModel::ModifyLightRotation(int side, Vector3 eulerAngles) {
    if (const auto light = FindLight(side)) light->GetTransform()->SetLocalEulerAngles(eulerAngles);
}

}  // namespace rivod
