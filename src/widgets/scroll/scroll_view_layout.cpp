#include "widgets/scroll/scroll_view_layout.h"

#include "engine/core/time.h"
#include "widgets/lists/item_callbacks.h"

namespace rivod {
namespace {

/// A snap that has become slower than this has ended, in world units a second.
constexpr float kSettledSpeed = 0.5f;
constexpr float kLayoutWait = 0.05f;

}  // namespace

using engine::Handle;
using engine::Vector3;

RIVOD_COMPONENT(ScrollViewLayout, "ScrollViewLayout");

void ScrollViewLayout::Describe(engine::Fields<ScrollViewLayout>& fields) {
    fields.Add("itemPrefab", &ScrollViewLayout::itemPrefab)
        .Add("LayoutParent", &ScrollViewLayout::LayoutParent)
        .Add("scroll", &ScrollViewLayout::scroll)
        .Add("anchorObject", &ScrollViewLayout::anchorObject)
        .Add("CanLerp", &ScrollViewLayout::CanLerp)
        .Add("lerpType", &ScrollViewLayout::lerpType);
}

void ScrollViewLayout::OnStart() {
    m_snapping = true;
    if (!scroll || !scroll->Content()) return;
    m_lastPosition = scroll->Content()->Position();
    scroll->SetVerticalNormalizedPosition(1);
}

void ScrollViewLayout::OnBeginDrag(engine::PointerEventData&) {
    m_snapping = false;
    Notify(startDragFunc);
}

NearestChild ScrollViewLayout::Nearest() const {
    return FindNearestChild(*scroll->Content(), anchorObject->GetTransform()->Position());
}

void ScrollViewLayout::OnLateUpdate() {
    if (!CanLerp || !IsComplete()) return;
    const Vector3 position = scroll->Content()->Position();
    const float travel = Vector3::Distance(position, std::exchange(m_lastPosition, position));
    if (!m_snapping) return;
    const NearestChild nearest = Nearest();
    anchorIndex = nearest.index;
    if (travel < kSnapBelowTravel) Snap(nearest.offset);
}

void ScrollViewLayout::Snap(Vector3 offset) {
    engine::Transform& content = *scroll->Content();
    const Vector3 target = SnapTarget(content, offset, lerpType);
    const float seconds = engine::Time::Delta();
    m_snapping = StepTowards(content, target, 2 * seconds, seconds) >= kSettledSpeed;
    scroll->SetInertia(!m_snapping);
    if (m_snapping) return;
    // A glide that is left, or the last pixels of the way, would keep the item off the anchor for good.
    scroll->StopMovement();
    content.SetPosition(target);
    Notify(m_refreshFunc);
}

void ScrollViewLayout::LerpToIndex(int index) {
    engine::Transform& content = *scroll->Content();
    Vector3 offset = anchorObject->GetTransform()->Position() - content.Child(index)->Position();
    if (lerpType == LerpType::Horizontal) offset.y = 0;
    m_lerpIndex = index;
    content.SetPosition((content.Position() + offset).WithZ(0));
}

engine::Routine ScrollViewLayout::Reposition() {
    co_await engine::Seconds{kLayoutWait};
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
    if (IsComplete() && m_lerpIndex < scroll->Content()->ChildCount()) LerpToIndex(m_lerpIndex);
}

Handle<engine::SceneObject> ScrollViewLayout::MakeItem(Handle<engine::SceneObject> prefab) const {
    const Handle<engine::SceneObject> item = engine::Instantiate(prefab, LayoutParent);
    item->GetTransform()->SetLocalPose({}, engine::Quaternion::Identity(), Vector3::One());
    return item;
}

void ScrollViewLayout::Create(const ScriptFunctionRef& function) {
    Notify(function, MakeItem(itemPrefab));
}

void ScrollViewLayout::CreateWithGameobject(Handle<engine::SceneObject> prefab, const ScriptFunctionRef& function) {
    const Handle<engine::SceneObject> item = MakeItem(prefab);
    item->GetTransform()->SetAsFirstSibling();
    Notify(function, item);
    StartRoutine(Reposition());
}

}  // namespace rivod
