/*
 * Finds the graphics under a point of the screen and sorts them topmost first. Enabled raycasters
 * stand in a shared list; each offers the graphics of the canvas on its own object that pass their
 * hit test. Each hit carries a draw order, which decides between canvases first and then between
 * graphics of one canvas.
 */
#include "engine/canvas/events/graphic_raycaster.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_geometry.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace rivod::engine {
namespace {

struct EnabledRaycasters {
    std::vector<Handle<GraphicRaycaster>> list;
};

/// The greater one is drawn later.
struct DrawOrder {
    // A canvas without a camera keeps this value, and so comes above those with one of finite
    // depth.
    float cameraDepth = kInfinity;
    int layer = 0;
    int order = 0;
    float nearness = 0;
    /// The sorting canvas's sibling indices from the root down.
    std::vector<int> place;
    int depth = 0;

    // Compares the members in the order of their declaration, so moving one changes which graphic
    // is on top. Places compare from the root: {0, 2} beats {0, 1, 5}, which beats its parent {0,
    // 1}.
    auto operator<=>(const DrawOrder&) const = default;
};

DrawOrder DrawOrderOf(const Canvas& canvas, Handle<Camera> camera) {
    DrawOrder order{.layer = canvas.SortingLayerRank(), .order = canvas.SortingOrder()};
    if (camera) {
        order.cameraDepth = camera->Depth();
        // Negated so that the smaller z is the greater: -5 beats -10.
        order.nearness = -camera->WorldToScreenPoint(canvas.Root()->GetTransform()->Position()).z;
    }
    for (Handle<Transform> at = canvas.SortingCanvas()->GetTransform(); at; at = at->Parent()) {
        order.place.push_back(at->SiblingIndex());
    }
    // The walk went from the canvas up, but the comparison has to begin at the root.
    std::ranges::reverse(order.place);
    return order;
}

bool IsSeenAt(Handle<Camera> camera, Vector2 screenPosition) {
    // What a camera draws into a texture is not at this place on the screen, so it takes no hits.
    return !camera || (!camera->TargetTexture() && camera->PixelRect().Contains(screenPosition));
}

struct Hit {
    DrawOrder order;
    RaycastResult result;
};

void CollectHits(Handle<GraphicRaycaster> raycaster, Vector2 screenPosition, std::vector<Hit>& hits) {
    const Handle<Canvas> canvas = raycaster->GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const Handle<Camera> camera = canvas->EventCamera();
    if (!IsSeenAt(camera, screenPosition)) return;

    for (const Handle<Graphic> graphic : canvas->Graphics()) {
        if (!graphic->HitTest(screenPosition, camera)) continue;
        // A graphic that is hit but yields no world point stays in the results, with a default
        // position.
        const auto point = ScreenPointToWorldPoint(*graphic->GetRectTransform(), screenPosition, camera);
        Hit hit{DrawOrderOf(*canvas, camera),
                {graphic->Object(), raycaster, screenPosition, point.value_or(Vector3())}};
        hit.order.depth = graphic->Depth();
        hits.push_back(std::move(hit));
    }
}

}  // namespace

RIVOD_COMPONENT(GraphicRaycaster, "HostEngine.UI.GraphicRaycaster");

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPosition) {
    std::vector<Hit> hits;
    for (const auto raycaster : Service<EnabledRaycasters>().list) CollectHits(raycaster, screenPosition, hits);
    // Stable, so hits of equal order stay as they were collected.
    std::ranges::stable_sort(hits, [](const Hit& a, const Hit& b) { return a.order > b.order; });

    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (const Hit& hit : hits) results.push_back(hit.result);
    return results;
}

Handle<Camera> GraphicRaycaster::EventCamera() const {
    const Handle<Canvas> canvas = Canvas::Of(*Object());
    return canvas ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() {
    Service<EnabledRaycasters>().list.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase(Service<EnabledRaycasters>().list, this);
}

}  // namespace rivod::engine
