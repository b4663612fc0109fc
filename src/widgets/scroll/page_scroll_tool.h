#pragma once

#include <vector>

#include "widgets/lists/item_callbacks.h"
#include "widgets/scroll/re_scroll_rect.h"

namespace rivod {

/// Beside a ReScrollRect with a scrollbar: divides that scrollbar's range into pages, glides to the nearest one after
/// a drag, and keeps a button for each page under "bottomParent".
class PageScrollTool : public engine::Component {
public:
    static void Describe(engine::Fields<PageScrollTool>& fields);

    void SetSelf(ScriptTableRef self) { m_self = std::move(self); }
    /// Makes the buttons anew and highlights the first page, without moving there.
    void InitPages(int pageCount);
    /// To the next page: the arrows are named after the way the content goes.
    void OnLeftClick() { GlideToNeighbor(1); }
    void OnRightClick() { GlideToNeighbor(-1); }
    /// Throws Error for a page that does not exist.
    void OnBottomClick(int page);
    /// Only notes it.
    void SetSelectPage(int page) { m_currentPage = page; }
    int CurrentPage() const { return m_currentPage; }

    /// Gets each new button and its page.
    ScriptFunctionRef onInitBottomItemLua;
    /// Gets every button, its page and whether that is the current one; in each frame of a glide too.
    ScriptFunctionRef OnShowBottomItemLua;

private:
    void OnUpdate() override;

    void MakeButtons();
    void Highlight(int page);
    void GlideToNeighbor(int step);
    void GlideTo(int page);
    void OnDragBegun() { m_gliding = false; }
    void OnDragEnded();
    /// The scrollbar's value at a page.
    float ValueOf(int page) const;

    engine::Handle<engine::Transform> m_bottomParent;
    engine::Handle<engine::SceneObject> m_bottomPrefab;
    engine::Handle<engine::Scrollbar> m_scrollbar;

    ScriptTableRef m_self;
    std::vector<engine::Handle<engine::SceneObject>> m_buttons;
    PassCounter m_builds;
    PassCounter m_highlights;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_targetPage = 0;
    bool m_gliding = false;
    float m_speed = 0;
};

}  // namespace rivod
