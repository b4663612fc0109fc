#include "widgets/lists/snapping_list.h"

#include "engine/canvas/canvas_updater.h"
#include "engine/core/core.h"
#include "engine/input/input.h"

namespace rivod {
namespace {

/// While a snap is faster than this, the scroll rectangle's own glide is off, so that the two don't fight.
constexpr float kSettledSpeed = 0.01f;

}  // namespace

void SnappingList::Describe(engine::Fields<SnappingList>& fields) {
    fields.Add("scrollRect", &SnappingList::m_scrollRect)
        .Add("content", &SnappingList::content)
        .Add("goItemPrefab", &SnappingList::m_itemPrefab)
        .Add("CanLerp", &SnappingList::m_canLerp)
        .Add("lerpType", &SnappingList::m_lerpType);
}

void SnappingList::RequestBuild() {
    m_hasData = true;
    if (m_created) Build();
}

void SnappingList::FollowScrolling() {
    m_scrollRect->onValueChanged.RemoveAllListeners();
    m_scrollRect->onValueChanged.AddListener(engine::Bind(this, &SnappingList::OnScrolled));
}

void SnappingList::OnCreate() {
    m_created = true;
    if (m_hasData) Build();
}

void SnappingList::OnStart() {
    engine::Service<engine::CanvasUpdater>().ForceUpdate();
    if (content) m_anchor = m_lastPosition = content->Position().WithZ(0);
}

void SnappingList::OnUpdate() {
    const bool wasPressed = m_pressed;
    m_pressed = engine::Input::GetMouseButton(0) || engine::Input::TouchCount() == 1;
    m_moving |= m_pressed;
    if (!m_pressed || wasPressed) return;
    base::Guarded([this] {
        onBeginDrag();
        onBeginDragLua.CallIfSet();
    });
}

void SnappingList::OnLateUpdate() {
    if (!content) return;
    const engine::Vector3 position = content->Position();
    const float travel = engine::Vector3::Distance(position, std::exchange(m_lastPosition, position));
    if (m_pressed) return;

    const NearestChild nearest = FindNearestChild(*content, m_anchor);
    m_currentLerpIndex = nearest.index;
    if (travel == 0 && std::exchange(m_moving, false)) {
        base::Guarded([this] {
            onStop();
            TellScriptOfStop();
        });
    }
    if (m_canLerp && travel < kSnapBelowTravel) Snap(nearest.offset);
}

void SnappingList::Snap(engine::Vector3 offset) {
    if (!content || !m_scrollRect) return;
    const float seconds = engine::Time::UnscaledDelta();
    const float speed = StepTowards(*content, SnapTarget(*content, offset, m_lerpType), seconds, seconds);
    m_scrollRect->SetInertia(speed < kSettledSpeed);
}

}  // namespace rivod
