#include "widgets/scroll/bottom_scroll_view_layout.h"

namespace rivod {
namespace {

constexpr float kSmallestScale = 0.5f;
/// In world units.
constexpr float kSmallestFrom = 2;
constexpr float kSinkPerUnit = 0.1f;

}  // namespace

RIVOD_COMPONENT(BottomScrollViewLayout, "BottomScrollViewLayout");

void BottomScrollViewLayout::Describe(engine::Fields<BottomScrollViewLayout>& fields) {
    fields.Add("scrollRect", &BottomScrollViewLayout::m_scrollRect)
        .Add("anchorObject", &BottomScrollViewLayout::m_anchor);
}

void BottomScrollViewLayout::OnUpdate() {
    if (!m_scrollRect || !m_scrollRect->Content() || !m_anchor) return;
    const engine::Transform& content = *m_scrollRect->Content();
    const engine::Vector3 anchor = m_anchor->Position();
    for (int i = 0; i < content.ChildCount(); ++i) {
        engine::Transform& item = *content.Child(i);
        const engine::Vector3 position = item.Position();
        if (i == std::ssize(m_depths)) m_depths.push_back(position.z);
        const float distance = (position - anchor).WithY(0).Length();
        item.SetLocalScale(engine::Vector3::One() * engine::Lerp(1, kSmallestScale, distance / kSmallestFrom));
        item.SetPosition({position.x, anchor.y - kSinkPerUnit * distance, m_depths[i]});
    }
}

}  // namespace rivod
