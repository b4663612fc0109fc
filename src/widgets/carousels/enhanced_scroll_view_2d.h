#pragma once

#include <memory>
#include <vector>

#include "widgets/lists/item_callbacks.h"
#include "widgets/scroll/re_scroll_rect.h"

namespace rivod {
namespace engine {
class Tweenable;
}

enum class ViewMoveType { Positive = 1, Negative = 2 };

enum class ScrollDirType { Horizontal = 1, Vertical = 2 };
constexpr auto EnumNames(ScrollDirType) {
    using enum ScrollDirType;
    return engine::Names<ScrollDirType>({{"Horizontal", Horizontal}, {"Vertical", Vertical}});
}

/// An endless carousel whose children give its slots their place, size and scale. The first and the last child are
/// hidden spares; the last but one is slot 0, which shows the lowest data index. A positive step brings in the next
/// index at the last slot. Steps asked for during a step are dropped.
///
/// Its operations throw Error before InitItems, and while selectIndex names no slot.
class EnhancedScrollView2D : public engine::Component {
public:
    static void Describe(engine::Fields<EnhancedScrollView2D>& fields);

    void SetSelf(ScriptTableRef self) { m_self = std::move(self); }
    /// Needs at least three children.
    void InitItems(int count);
    /// One step, by the number of a ViewMoveType.
    void OnButtonClicked(int type);
    /// Scrolls the shown item of that name into the selected slot.
    void OnItemClicked(const std::string& itemName);
    bool GetMoveFlag() const { return m_state == State::Moving; }

    int selectIndex = 0;
    /// Refuses negative steps.
    bool shouldFilter = false;
    ScrollDirType m_dirType = ScrollDirType::Vertical;
    /// Gets an item and its data index.
    ScriptFunctionRef onInitializeItemLua;
    /// Gets the selected slot's item, its data index, and whether it has just settled there or is about to leave.
    ScriptFunctionRef onItemSelectedLua;

private:
    enum class State { Idle, Announcing, Moving, BetweenSteps };
    struct ScrollItem {
        engine::Handle<engine::RectTransform> mine;
        int viewIndex = -1;
    };
    /// Where an item stands.
    struct ScrollItemParams {
        engine::Vector2 anchorPos;
        engine::Vector2 size;
        engine::Vector3 scale;
    };

    void OnCreate() override;
    void OnDisable() override { CancelScroll(); }
    void OnUpdate() override;

    void CheckSelection(std::int64_t slots) const;
    int SlotCount() const { return static_cast<int>(m_items.size()) - 2; }
    int NextViewIndex() const;
    bool Refuses(ViewMoveType type) const { return type == ViewMoveType::Negative && shouldFilter; }
    void Scroll(ViewMoveType type, int steps);
    void BeginStep();
    void EndStep();
    engine::Routine StepAtEndOfFrame();
    void EndScroll();
    void CancelScroll();
    void Arrange();
    void Fill(ScrollItem item) const;
    void ReportSelection(bool settled) const;
    void OnDragBegun();
    void OnDragEnded();

    engine::Handle<ReScrollRect> m_scrollRect;
    float m_duration = 0.3f;
    /// How much faster the steps of a longer scroll are.
    float m_rate = 2;
    /// The data index wraps at this, when there are fewer items.
    int m_viewCount = 5;

    ScriptTableRef m_self;
    int m_dataCount = 8;
    /// Both run from the spare before slot 0, through the slots, to the spare after the last.
    std::vector<ScrollItem> m_items;
    std::vector<ScrollItemParams> m_places;
    std::vector<std::shared_ptr<engine::Tweenable>> m_tweens;
    PassCounter m_builds;
    State m_state = State::Idle;
    ViewMoveType m_moveType = ViewMoveType::Positive;
    int m_stepsLeft = 0;
    float m_stepTime = 0;
    float m_moveTime = 0;
    engine::Vector2 m_dragBegin;
};

}  // namespace rivod
