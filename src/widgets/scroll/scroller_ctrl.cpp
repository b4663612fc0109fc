/*
 * Wires arrow buttons to a scroll rectangle once, at the start. Each click slides the content by a
 * fixed offset over half a second, and listeners on the scrollbars decide which arrows are active,
 * so a click never touches the arrows itself. They follow from the value that the scrollbar
 * reports.
 */
#include "widgets/scroll/scroller_ctrl.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/canvas/controls/scrollbar.h"
#include "engine/tween/transform_tweeners.h"

namespace rivod {

using engine::Button;
using engine::Handle;
using engine::Vector3;

namespace {

constexpr float kStepTime = 0.5f;
// With a handle this large there is too little to scroll, and the arrows stay as the panel has them.
constexpr float kLargestHorizontalHandle = 0.98f;
constexpr float kLargestVerticalHandle = 0.99f;

void ShowArrowsBy(Handle<engine::Scrollbar> scrollbar, float largestHandle, Handle<Button> towardsZero,
                  Handle<Button> towardsOne) {
    // The size is judged once, here: a horizontal bar at 0.98 or more at this moment gets no
    // listener.
    if (!scrollbar || scrollbar->Size() >= largestHandle) return;
    scrollbar->onValueChanged.AddListener([towardsZero, towardsOne](float value) {
        // At 0 just the second arrow is active, at 1 just the first, and in between both are.
        if (towardsZero) towardsZero->Object()->SetActive(value > 0);
        if (towardsOne) towardsOne->Object()->SetActive(value < 1);
    });
}

}  // namespace

RIVOD_COMPONENT(UI_ScrollerCtrl, "UI_ScrollerCtrl");

void UI_ScrollerCtrl::Describe(engine::Fields<UI_ScrollerCtrl>& fields) {
    fields.Add("button_L", &UI_ScrollerCtrl::m_left)
        .Add("button_R", &UI_ScrollerCtrl::m_right)
        .Add("button_U", &UI_ScrollerCtrl::m_up)
        .Add("button_D", &UI_ScrollerCtrl::m_down)
        .Add("obj_Content", &UI_ScrollerCtrl::m_content)
        .Add("move_offset", &UI_ScrollerCtrl::m_moveOffset);
}

void UI_ScrollerCtrl::OnStart() {
    const engine::ScrollRect& scroll = *GetComponent<engine::ScrollRect>();
    ShowArrowsBy(scroll.HorizontalScrollbar(), kLargestHorizontalHandle, m_left, m_right);
    // Down comes first because a vertical value of 0 means the bottom, with nothing left below.
    ShowArrowsBy(scroll.VerticalScrollbar(), kLargestVerticalHandle, m_down, m_up);

    const auto connect = [self = Handle(this)](Handle<Button> button, Step step) {
        if (!button) return;
        button->onClick.AddListener([self, step] {
            if (self) self->SetContentOffset(step);
        });
    };
    connect(m_left, kLeft);
    connect(m_right, kRight);
    connect(m_up, kUp);
    connect(m_down, kDown);
}

void UI_ScrollerCtrl::SetContentOffset(int option) {
    // The content moves against the arrow, in the order of Step: kUp is 3, so entry 2 lowers it by
    // the offset.
    constexpr Vector3 kContentGoes[] = {Vector3::Right(), Vector3::Left(), Vector3::Down(), Vector3::Up()};
    if (option < kLeft || option > kDown) return;
    const Vector3 from = m_content->GetTransform()->LocalPosition();
    engine::TweenPosition::Begin(m_content, from, from + kContentGoes[option - kLeft] * m_moveOffset, kStepTime);
}

}  // namespace rivod
