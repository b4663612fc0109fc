/*
 * Runs a ring of items that trade places in the scene, and tells its owner which one is the
 * centre. InitScroll builds the ring, and StartSliding, called directly or by a finished pan, sets
 * every item moving. OnUpdate only measures the time and then ends the slide, so CenterFunc is
 * called twice for a slide: before the items move and after the time is up. The tap and pan
 * recognizers exist from OnEnable to OnDisable.
 */
#include "widgets/carousels/enhanced_scroll_view.h"

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/panel/delay_lua_fun.h"
#include "framework/touch/tap_loom.h"

namespace rivod {
namespace {

// The length of a tap's ray in world units; an item farther from the camera can't be tapped.
constexpr float kTapReach = 1000;

}  // namespace

using engine::Handle;

RIVOD_COMPONENT(EnhancedScrollView, "EnhancedScrollView");

void EnhancedScrollView::Describe(engine::Fields<EnhancedScrollView>& fields) {
    fields.Add("dragOffset", &EnhancedScrollView::dragOffset)
        .Add("playTime", &EnhancedScrollView::playTime)
        .Add("TapMaxDuration", &EnhancedScrollView::m_tapMaxDuration)
        .Add("TapMaxDeltaMovement", &EnhancedScrollView::m_tapMaxDeltaMovement);
}

void EnhancedScrollView::InitScroll(const std::vector<std::string>& childNames, int defaultIndex) {
    // Called only for its range check, before the old ring is touched. An empty list of names
    // fails here as well.
    base::At(childNames, defaultIndex);
    m_canSlide = BuildRing(childNames);
    if (m_canSlide) TurnTo(defaultIndex);
}

EnhancedScrollView::Item EnhancedScrollView::FindChild(const std::string& name) const {
    for (const Handle<engine::Transform> child : GetTransform()->Children()) {
        if (child->Name() == name) return child->Object();
    }
    return {};
}

bool EnhancedScrollView::BuildRing(const std::vector<std::string>& childNames) {
    m_items.clear();
    for (const std::string& name : childNames) {
        const Item child = FindChild(name);
        // The list then holds just the children found so far, with no neighbours set. The false
        // result keeps InitScroll from turning it and StartSliding from moving it.
        if (!child) return false;
        m_items.push_back(child->GetOrAddComponent<ScrollViewItem>());
    }
    const std::size_t count = m_items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Of five items, item 0 gets 4 and 1, and item 4 gets 3 and 0. Adding the count first
        // matters because the index is unsigned: 0 - 1 would wrap to a huge number.
        m_items[i]->SetNeighbors(m_items[(i + count - 1) % count], m_items[(i + 1) % count]);
    }
    return true;
}

void EnhancedScrollView::TurnTo(int index) {
    // A ring caught between two places would otherwise keep those for good.
    for (const auto item : m_items) item->FinishMove();
    // Also called for its side effect: it refreshes centerIndex, which the next loop uses.
    if (!GetCenterObj()) return;
    const auto count = static_cast<int>(m_items.size());
    std::vector<ScrollViewItem::Pose> poses;
    // With five items, centerIndex 2 and index 0, item 0 takes the pose of item 2, item 1 that of
    // item 3 and item 4 that of item 1. All poses are copied before any is set, or later items
    // would read poses already replaced.
    for (int i = 0; i < count; ++i) poses.push_back(m_items[(i + centerIndex - index + count) % count]->GetPose());
    for (int i = 0; i < count; ++i) m_items[i]->SetPose(poses[i]);
}

EnhancedScrollView::Item EnhancedScrollView::GetCenterObj() {
    const Handle<engine::Camera> camera = engine::Camera::Main();
    if (!camera) return {};
    Item center;
    float nearest = engine::kInfinity;
    for (int i = 0; i < std::ssize(m_items); ++i) {
        if (!m_items[i]) continue;
        const float distance =
            engine::Vector3::Distance(m_items[i]->GetTransform()->Position(), camera->GetTransform()->Position());
        // At equal distances the item with the lower index stays the centre.
        if (distance >= nearest) continue;
        nearest = distance;
        center = m_items[i]->Object();
        centerIndex = i;
    }
    return center;
}

void EnhancedScrollView::StartSliding(SlideType type) {
    // One expression tests and sets the flag. A carousel that can't slide leaves it untouched, and
    // turning sliding off later does not stop a slide under way.
    if (!m_canSlide || std::exchange(m_sliding, true)) return;
    m_usedTime = 0;
    // Must come before the items start, so that it reports the centre being left.
    TellOfCenter(false);
    for (const auto item : m_items) {
        if (item) item->StartMove(type);
    }
}

void EnhancedScrollView::OnUpdate() {
    if (!m_sliding) return;
    m_usedTime += engine::Time::UnscaledDelta();
    if (m_usedTime <= playTime) return;
    // Cleared before the news goes out, so that CenterFunc may start the next slide at once. The
    // items are not asked whether they have arrived; time alone decides.
    m_sliding = false;
    TellOfCenter(true);
}

void EnhancedScrollView::TellOfCenter(bool settled) {
    const Item center = GetCenterObj();
    base::Guarded([&] { CenterFunc(center, settled, centerIndex); });
}

void EnhancedScrollView::SetCollidersEnabled(bool enabled) {
    for (const auto item : m_items) {
        if (const auto collider = item ? item->GetComponent<engine::Collider>() : nullptr)
            collider->SetEnabled(enabled);
    }
}

void EnhancedScrollView::SetPageGrayState(const std::string& pageName, bool gray) {
    const Item page = FindChild(pageName);
    if (!page) throw base::Error("{0} has no page named {1}", Name(), pageName);
    base::Require(page->GetComponent<engine::Renderer>()->SharedMaterial()).SetFloat("_Gray", gray ? 1 : 0);
}

void EnhancedScrollView::OnEnable() {
    // A pan cut off by disabling may never report its end, and a flag left set would block every
    // tap.
    m_swiping = false;
    m_tap = std::make_shared<TLTapRecognizer>(m_tapMaxDuration, m_tapMaxDeltaMovement);
    m_tap->gestureRecognizedEvent += engine::Bind(this, &EnhancedScrollView::OnTap);
    TapLoom::addGestureRecognizer(m_tap);

    m_pan = std::make_shared<TLPanRecognizer>(dragOffset);
    m_pan->gestureRecognizedEvent += engine::Bind(this, &EnhancedScrollView::OnPan);
    m_pan->gestureCompleteEvent += engine::Bind(this, &EnhancedScrollView::OnPanComplete);
    TapLoom::addGestureRecognizer(m_pan);
}

void EnhancedScrollView::OnDisable() {
    m_swiping = false;
    TapLoom::removeGestureRecognizer(std::exchange(m_tap, nullptr));
    TapLoom::removeGestureRecognizer(std::exchange(m_pan, nullptr));
}

void EnhancedScrollView::OnPanComplete(TLPanRecognizer& pan) {
    m_swiping = false;
    // From x 300 to 420 is Right. A swipe that ends at the x it began at counts as Left.
    if (!pan.isOnUI) StartSliding(pan.endPoint().x > pan.startPoint().x ? SlideType::Right : SlideType::Left);
}

void EnhancedScrollView::OnTap(TLTapRecognizer& tap) {
    if (DelayLuaFun::IsInCountDown()) return;
    // Done before the tap is judged, so a tap that hits nothing counts too.
    DelayLuaFun::SetNow();
    // A centre also proves that there is a main camera, which the raycast below relies on.
    const Item center = tap.isOnUI || m_swiping ? Item() : GetCenterObj();
    if (!center) return;
    const auto hit = engine::Physics::Raycast(engine::Camera::Main()->ScreenPointToRay(tap.touchLocation()), kTapReach,
                                              engine::LayerMask::Everything());
    if (hit && hit->Object()->Name() == center->Name()) ClickFunc(center);
}

}  // namespace rivod
