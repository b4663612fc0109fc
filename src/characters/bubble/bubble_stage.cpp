/*
 * Holds what all bubbles share: the canvas, the loaded templates and the list of built bubbles.
 * The canvas is made on demand, and the shown state is remembered apart from it. Templates load
 * asynchronously, so callers must expect null and ask again.
 */
#include "characters/bubble/bubble_stage.h"

#include "characters/layer_names.h"
#include "characters/resource_use.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "framework/helpers/util.h"
#include "resources/resource_manager.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::Handle;
using engine::SceneObject;

// 50 canvas units make one unit in the world.
constexpr float kMetresPerCanvasUnit = 0.02f;

}  // namespace

BubbleStage& BubbleStage::Current() {
    return engine::Service<BubbleStage>();
}

Handle<SceneObject> BubbleStage::CanvasObject() {
    if (m_canvas) return m_canvas->Object();

    const auto root = SceneObject::Create("3DGUINodeRoot");
    engine::KeepAcrossLoads(root);
    const auto object = SceneObject::Create("3DGUIRoot", root->GetTransform());
    object->SetLayer(engine::Layers::FromName(LayerName::Bubble));
    object->AddComponent<engine::RectTransform>()->SetLocalScale(engine::Vector3::One() * kMetresPerCanvasUnit);
    m_canvas = object->AddComponent<engine::Canvas>();
    const auto scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({UIManager::ManualWidth, UIManager::ManualHeight});
    scaler->SetMatchWidthOrHeight(1);
    object->AddComponent<engine::GraphicRaycaster>();
    // Applies a SetShown that came before the canvas existed.
    object->SetActive(m_shown);
    return object;
}

void BubbleStage::SetShown(bool shown) {
    m_shown = shown;
    if (m_canvas) m_canvas->Object()->SetActive(shown);
}

void BubbleStage::Reveal() {
    // Undoes a canvas switched off from elsewhere, but respects SetShown(false).
    if (m_shown && m_canvas) m_canvas->Object()->SetActive(true);
}

void BubbleStage::OfferCamera(Handle<engine::Camera> camera) {
    if (!m_canvas) return;
    const Handle<engine::Camera> present = m_canvas->WorldCamera();
    // The first camera offered stays until it is gone or inactive, so bubbles do not take turns in
    // replacing it.
    if (!present || !present->Object()->ActiveInHierarchy()) m_canvas->SetWorldCamera(camera);
}

void BubbleStage::LoadTemplates() {
    for (const BubbleKind& kind : kBubbleKinds) {
        CachedTemplate& cached = CacheOf(kind);
        // A reset of the bundles takes the template, and the count of its uses with it.
        if (cached.pin && !cached.root) cached = {};
        // A held use marks a load as started, so repeated calls are harmless. A failed load keeps
        // its use too and is not tried again until ReleaseTemplates empties the entry.
        if (cached.use) continue;

        const std::string name(kind.prefab);
        const auto use = cached.use = std::make_shared<ResourceUse>(name);
        // The callback holds a reference to the entry, so the entries must not move while a load
        // is running.
        HostFramework::ResourceManager::LoadPrefabAsync(name, [&cached, use](Handle<SceneObject> root) {
            // An arrival after ReleaseTemplates is dropped here, so it cannot refill the emptied
            // entry.
            if (!use->Arrive() || !root) return;
            cached.root = root;
            cached.pin = root->Pin();
        });
    }
}

Handle<SceneObject> BubbleStage::TemplateOf(const BubbleKind& kind) {
    // One missing template starts the loads of all kinds; the root is then read afresh and is
    // mostly still null.
    if (!CacheOf(kind).root) LoadTemplates();
    return CacheOf(kind).root;
}

void BubbleStage::ReleaseTemplates() {
    for (CachedTemplate& cached : m_templates) {
        // The entry is emptied before its use is released.
        if (const auto use = std::exchange(cached, {}).use) use->Release();
    }
}

void BubbleStage::ReleaseBubbles() {
    if (!m_canvas) return;
    HostFramework::Util::CallMethod("EventManager", "OnGlobalEvent", "OnReleaseAll3DUINode");
    // Tested again, since handlers of the event may have removed the canvas.
    if (m_canvas) m_canvas->SetWorldCamera({});
    // The list is taken out first, because Release3DUI calls Remove on this stage and would
    // otherwise change it during the loop.
    for (const Handle<BubbleInfo> bubble : std::exchange(m_built, {})) {
        if (bubble) bubble->Release3DUI(false);
    }
}

}  // namespace rivod
