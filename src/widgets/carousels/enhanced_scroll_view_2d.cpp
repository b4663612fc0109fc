/*
 * Moves a list of items over a fixed list of places, one step at a time, while script functions
 * fill the items and hear of the selection. Buttons, item clicks and drags all end in Scroll,
 * which accepts a request only when idle. BeginStep fills the entering spare and starts the
 * tweens, OnUpdate times them, and EndStep rotates the list, so that between steps item i again
 * stands at place i. The script functions may call back into the carousel, so the code checks its
 * state again after them.
 */
#include "widgets/carousels/enhanced_scroll_view_2d.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/property_tweens.h"
#include "widgets/carousels/linear_tween.h"

namespace rivod {

using engine::Vector2;

namespace {

/// In pixels.
constexpr float kShortestSwipe = 10;

// The two ends of one drag can come from different sources, if the touch is already gone at its
// release.
Vector2 PointerPosition() {
    return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
}

}  // namespace

RIVOD_COMPONENT(EnhancedScrollView2D, "EnhancedScrollView2D");

void EnhancedScrollView2D::Describe(engine::Fields<EnhancedScrollView2D>& fields) {
    fields.Add("selectIndex", &EnhancedScrollView2D::selectIndex)
        .Add("shouldFilter", &EnhancedScrollView2D::shouldFilter)
        .Add("dirType", &EnhancedScrollView2D::m_dirType)
        .Add("scrollRect", &EnhancedScrollView2D::m_scrollRect)
        .Add("duration", &EnhancedScrollView2D::m_duration)
        .Add("rate", &EnhancedScrollView2D::m_rate)
        .Add("viewCount", &EnhancedScrollView2D::m_viewCount);
}

void EnhancedScrollView2D::OnCreate() {
    // Without a scroll rect there are no drags, but buttons and item clicks still work.
    if (!m_scrollRect) return;
    m_scrollRect->OnPointerDown = engine::Bind(this, &EnhancedScrollView2D::OnDragBegun);
    m_scrollRect->OnPointerUp = engine::Bind(this, &EnhancedScrollView2D::OnDragEnded);
}

// The count is passed in because InitItems checks its new children before they replace the old.
// Before InitItems, SlotCount is -2, which the first test catches.
void EnhancedScrollView2D::CheckSelection(std::int64_t slots) const {
    if (slots < 1) throw base::Error("{0} has no slots: it needs three children, and InitItems", Name());
    if (selectIndex < 0 || selectIndex >= slots) throw base::Error("{0} has no slot {1}", Name(), selectIndex);
}

void EnhancedScrollView2D::InitItems(int count) {
    std::vector<ScrollItem> items;
    for (const auto child : GetTransform()->Children()) items.push_back({&*child.As<engine::RectTransform>()});
    // Seven children make five slots. Checking before anything changes leaves the earlier carousel
    // whole when this throws.
    CheckSelection(std::ssize(items) - 2);
    // Has to precede the reading of the places: items caught in mid-step would otherwise record
    // their halfway positions as places.
    CancelScroll();

    m_dataCount = count;
    // Reversed, so that the last child is the spare at the front and the last but one is slot 0.
    m_items.assign(items.rbegin(), items.rend());
    m_places.clear();
    // The spares keep -1 until a step brings them in.
    for (int slot = 0; slot < SlotCount(); ++slot) m_items[slot + 1].viewIndex = slot;
    for (const ScrollItem& item : m_items) {
        m_places.push_back({item.mine->AnchoredPosition(), item.mine->SizeDelta(), item.mine->LocalScale()});
    }
    Arrange();

    const unsigned pass = m_builds.Begin();
    // A script function may call InitItems again from inside Fill. The newer pass has then filled
    // the new items, and this one stops without reporting.
    for (int place = SlotCount(); place > 0 && m_builds.IsLatest(pass); --place) Fill(m_items[place]);
    if (m_builds.IsLatest(pass)) ReportSelection(true);
}

void EnhancedScrollView2D::OnButtonClicked(int type) {
    const auto move = static_cast<ViewMoveType>(type);
    if (move != ViewMoveType::Positive && move != ViewMoveType::Negative) throw base::Error("no direction {0}", type);
    Scroll(move, 1);
}

void EnhancedScrollView2D::OnItemClicked(const std::string& itemName) {
    CheckSelection(SlotCount());
    for (int slot = 0; slot < SlotCount(); ++slot) {
        const auto item = m_items[slot + 1].mine;
        // The item already in the selected slot needs no scroll. With selectIndex 2, an item in
        // slot 4 takes two positive steps, as each moves it one slot down.
        if (slot == selectIndex || !item || item->Name() != itemName) continue;
        return Scroll(slot > selectIndex ? ViewMoveType::Positive : ViewMoveType::Negative,
                      std::abs(slot - selectIndex));
    }
}

void EnhancedScrollView2D::Scroll(ViewMoveType type, int steps) {
    CheckSelection(SlotCount());
    if (m_state != State::Idle || Refuses(type)) return;
    m_moveType = type;
    m_stepsLeft = steps;
    // With the default 0.3 seconds and rate 2, a single step takes 0.3 and each step of a longer
    // scroll 0.15. A rate of zero or less keeps the full time and avoids the division.
    m_stepTime = steps > 1 && m_rate > 0 ? m_duration / m_rate : m_duration;
    BeginStep();
}

int EnhancedScrollView2D::NextViewIndex() const {
    // With 8 data items the last index is 7, so 0 follows 7 and 7 precedes 0. With 3 items and a
    // view count of 5 it is 4, so indices 3 and 4 occur without data. The 1 keeps it from going
    // below zero.
    const int last = std::max({m_dataCount, m_viewCount, 1}) - 1;
    if (m_moveType == ViewMoveType::Negative) return m_items[1].viewIndex > 0 ? m_items[1].viewIndex - 1 : last;
    const int highest = m_items[SlotCount()].viewIndex;
    return highest >= last ? 0 : highest + 1;
}

void EnhancedScrollView2D::BeginStep() {
    const bool positive = m_moveType == ViewMoveType::Positive;
    const std::size_t count = m_items.size();
    const std::size_t entering = positive ? count - 1 : 0;
    m_state = State::Announcing;
    m_items[entering].viewIndex = NextViewIndex();
    Fill(m_items[entering]);
    if (m_state == State::Announcing) ReportSelection(false);
    // The script may have cancelled the scroll or started another, and then this step must not go
    // on to move anything.
    if (m_state != State::Announcing) return;

    m_state = State::Moving;
    m_moveTime = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto item = m_items[i].mine;
        if (!item) continue;
        if (i == entering) item->Object()->SetActive(true);
        // Of seven items, a positive step sends item 3 to place 2 and item 0 around to place 6.
        // The item that wraps is the spare still hidden, so its trip across is not seen.
        const ScrollItemParams& to = m_places[(positive ? i + count - 1 : i + 1) % count];
        m_tweens.push_back(StartLinear(engine::PropertyTweens::AnchoredPositionTo(item, to.anchorPos, m_stepTime)));
        m_tweens.push_back(StartLinear(engine::PropertyTweens::LocalScaleTo(item, to.scale.WithZ(0), m_stepTime)));
    }
}

void EnhancedScrollView2D::OnUpdate() {
    if (m_state != State::Moving) return;
    m_moveTime += engine::Time::UnscaledDelta();
    if (m_moveTime > m_stepTime) EndStep();
}

void EnhancedScrollView2D::EndStep() {
    // Makes the list agree with the tweens' targets: after a positive step A B C D becomes B C D
    // A, and A is now the spare that Arrange hides.
    std::ranges::rotate(m_items, m_moveType == ViewMoveType::Positive ? m_items.begin() + 1 : m_items.end() - 1);
    // The tweens end at a z scale of 0, so the places take it over and Arrange sets the same
    // scale.
    for (ScrollItemParams& place : m_places) place.scale.z = 0;
    Arrange();
    if (--m_stepsLeft <= 0) return EndScroll();
    m_state = State::BetweenSteps;
    StartRoutine(StepAtEndOfFrame());
}

engine::Routine EnhancedScrollView2D::StepAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // shouldFilter may have been switched on since the last step, so the direction is tested
    // again.
    Refuses(m_moveType) ? EndScroll() : BeginStep();
}

void EnhancedScrollView2D::EndScroll() {
    // Idle comes first so that the script may ask for a new scroll from the report. The extra step
    // below is then dropped, since Scroll is no longer idle. With 3 data items and a view count of
    // 5, positive steps carry slot 0 on from index 3 through 4 to 0.
    m_state = State::Idle;
    ReportSelection(true);
    // With fewer items than slots some indices have no data, and slot 0 does not rest on those.
    if (m_dataCount > 0 && m_items[1].viewIndex >= m_dataCount) Scroll(m_moveType, 1);
}

/// Puts everything back where the last whole step left it.
void EnhancedScrollView2D::CancelScroll() {
    StopAllRoutines();
    // Only a moving step has displaced items. The list is not rotated until a step ends, so
    // Arrange returns each item to where it started and hides the entering spare again.
    if (std::exchange(m_state, State::Idle) == State::Moving) Arrange();
}

void EnhancedScrollView2D::Arrange() {
    // Tweens still running would pull the items away from the places set below.
    for (const auto& tween : std::exchange(m_tweens, {})) tween->Stop();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const auto item = m_items[i].mine;
        if (!item) continue;
        const bool isSpare = i == 0 || i + 1 == m_items.size();
        // Going through the list this way leaves the siblings in reverse order, the order in which
        // InitItems expects to read them.
        item->SetAsFirstSibling();
        item->SetAnchoredPosition(m_places[i].anchorPos);
        item->SetLocalScale(m_places[i].scale);
        if (!isSpare) item->SetSizeDelta(m_places[i].size);
        if (isSpare) item->Object()->SetActive(false);
    }
}

void EnhancedScrollView2D::Fill(ScrollItem item) const {
    if (item.mine) Notify(onInitializeItemLua, script::OptionalSelf{m_self}, item.mine->Object(), item.viewIndex);
}

void EnhancedScrollView2D::ReportSelection(bool settled) const {
    // Unlike CheckSelection this returns quietly, as selectIndex is public and can change in the
    // middle of a scroll.
    if (selectIndex < 0 || selectIndex >= SlotCount()) return;
    const ScrollItem item = m_items[selectIndex + 1];
    if (item.mine)
        Notify(onItemSelectedLua, script::OptionalSelf{m_self}, item.mine->Object(), item.viewIndex, settled);
}

void EnhancedScrollView2D::OnDragBegun() {
    m_dragBegin = PointerPosition();
}

void EnhancedScrollView2D::OnDragEnded() {
    // Zero stands for no drag, so a release without a press is ignored, and so is a second
    // release.
    const Vector2 begin = std::exchange(m_dragBegin, {});
    const Vector2 end = PointerPosition();
    if (m_items.empty() || begin == Vector2() || end == Vector2()) return;
    // Dragging left from x 400 to 300, or up from y 200 to 300, gives 100 and a positive step.
    // Exactly 10 pixels is still no swipe.
    const float forward = m_dirType == ScrollDirType::Horizontal ? begin.x - end.x : end.y - begin.y;
    if (std::abs(forward) > kShortestSwipe) Scroll(forward > 0 ? ViewMoveType::Positive : ViewMoveType::Negative, 1);
}

}  // namespace rivod
