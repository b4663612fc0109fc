#include "widgets/scroll/page_scroll_tool.h"

#include "engine/canvas/controls/scrollbar.h"
#include "engine/core/time.h"

namespace rivod {
namespace {

constexpr float kSmoothTime = 0.1f;
/// This near to a page's value, the glide lands on it.
constexpr float kLandingDistance = 0.01f;

}  // namespace

RIVOD_COMPONENT(PageScrollTool, "PageScrollTool");

void PageScrollTool::Describe(engine::Fields<PageScrollTool>& fields) {
    fields.Add("bottomParent", &PageScrollTool::m_bottomParent)
        .Add("bottomPrefab", &PageScrollTool::m_bottomPrefab)
        .Add("scrollbar", &PageScrollTool::m_scrollbar);
}

void PageScrollTool::InitPages(int pageCount) {
    if (pageCount > kMaxItemObjects) throw base::Error("{0} can't have more than {1} pages", Name(), kMaxItemObjects);
    ReScrollRect& rect = *GetComponent<ReScrollRect>();
    if (!m_scrollbar) m_scrollbar = rect.HorizontalScrollbar() ? rect.HorizontalScrollbar() : rect.VerticalScrollbar();
    rect.OnPointerDown = engine::Bind(this, &PageScrollTool::OnDragBegun);
    rect.OnPointerUp = engine::Bind(this, &PageScrollTool::OnDragEnded);

    m_pageCount = std::max(pageCount, 0);
    m_gliding = false;
    MakeButtons();
    if (m_pageCount > 0) Highlight(0);
}

void PageScrollTool::MakeButtons() {
    if (!m_bottomParent) return;
    for (const auto child : m_bottomParent->Children()) engine::Destroy(child->Object());
    m_buttons.clear();
    const unsigned pass = m_builds.Begin();
    for (int page = 0; page < m_pageCount && m_bottomPrefab && m_bottomParent && m_builds.IsLatest(pass); ++page) {
        const engine::Handle<engine::SceneObject> button = engine::Instantiate(m_bottomPrefab, m_bottomParent);
        button->GetTransform()->SetLocalPosition({});
        button->GetTransform()->SetLocalScale(engine::Vector3::One());
        m_buttons.push_back(button);
        Notify(onInitBottomItemLua, script::OptionalSelf{m_self}, button, page);
    }
}

void PageScrollTool::Highlight(int page) {
    m_currentPage = page;
    const unsigned pass = m_highlights.Begin();
    for (int i = 0; i < std::ssize(m_buttons) && m_highlights.IsLatest(pass); ++i) {
        if (const auto button = m_buttons[i])
            Notify(OnShowBottomItemLua, script::OptionalSelf{m_self}, button, i, i == page);
    }
}

void PageScrollTool::OnBottomClick(int page) {
    if (page < 0 || page >= m_pageCount) throw base::Error("{0} has no page {1}", Name(), page);
    GlideTo(page);
    Highlight(page);
}

void PageScrollTool::GlideToNeighbor(int step) {
    const std::int64_t page = std::int64_t{m_currentPage} + step;
    if (page >= 0 && page < m_pageCount) GlideTo(static_cast<int>(page));
}

void PageScrollTool::GlideTo(int page) {
    m_targetPage = page;
    m_gliding = true;
}

void PageScrollTool::OnDragEnded() {
    if (!m_scrollbar || m_pageCount == 0) return;
    // Exactly halfway belongs to the earlier page.
    GlideTo(engine::CeilToInt(m_scrollbar->Value() * static_cast<float>(m_pageCount - 1) - 0.5f));
    m_speed = 0;
}

float PageScrollTool::ValueOf(int page) const {
    return m_pageCount > 1 ? static_cast<float>(page) / static_cast<float>(m_pageCount - 1) : 0;
}

void PageScrollTool::OnUpdate() {
    if (!m_gliding || !m_scrollbar) return;
    const float value = m_scrollbar->Value();
    const float target = ValueOf(m_targetPage);
    const bool lands = std::abs(target - value) <= kLandingDistance;
    m_gliding = !lands;
    m_scrollbar->SetValue(
        lands ? target
              : engine::SmoothDamp(value, target, m_speed, kSmoothTime, engine::kInfinity, engine::Time::Delta()));
    if (!lands || m_currentPage != m_targetPage) Highlight(m_targetPage);
}

}  // namespace rivod
