/*
 * Keeps a value and a handle size, both from 0 to 1, and turns presses and drags on the track into
 * values. The handle starts at the value times (1 - size), so pointer places are divided by (1 -
 * size), which a handle filling the track rules out. A press sets the grip that later drags
 * subtract.
 */
#include "engine/canvas/controls/scrollbar.h"

#include "engine/core/finite.h"

namespace rivod::engine {

RIVOD_COMPONENT(Scrollbar, "HostEngine.UI.Scrollbar");

void Scrollbar::Describe(Fields<Scrollbar>& fields) {
    fields.Include<TrackControl>()
        .Add("value", &Scrollbar::m_value)
        .Add("size", &Scrollbar::m_size)
        .Add("onValueChanged", &Scrollbar::onValueChanged);
}

void Scrollbar::SetValue(float value) {
    if (!AcceptsFinite(Name(), "value", value) || Clamp01(value) == m_value) return;
    m_value = Clamp01(value);
    ShowValue();
    onValueChanged.Invoke(m_value);
}

void Scrollbar::SetSize(float size) {
    if (!AcceptsFinite(Name(), "size", size)) return;
    m_size = Clamp01(size);
    ShowValue();
}

void Scrollbar::OnPointerDown(PointerEventData& event) {
    TrackControl::OnPointerDown(event);
    const std::optional<float> fraction = PointerFraction(HandleRect(), event);
    if (!IsUsable() || !fraction || m_size >= 1) return;
    if (!IsOverHandle(event)) {
        // At size 0.2 and value 0.5 the handle starts at 0.4. A press at 0.9 aims for 0.8 but
        // moves one handle length, to 0.6, which is value 0.75.
        const float centred = *fraction - m_size / 2;
        SetValue(MoveTowards(HandleStart(), centred, m_size) / (1 - m_size));
    }
    // Taken after the page move, so that a drag from here does not make the handle jump.
    m_grip = *fraction - HandleStart();
}

void Scrollbar::OnDrag(PointerEventData& event) {
    const std::optional<float> fraction = PointerFraction(HandleRect(), event);
    if (IsUsable() && fraction && m_size < 1) SetValue((*fraction - m_grip) / (1 - m_size));
}

void Scrollbar::ShowValue() {
    if (HandleRect()) Cover(*HandleRect(), HandleStart(), HandleStart() + m_size);
}

float Scrollbar::HandleStart() const {
    return m_value * (1 - m_size);
}

}  // namespace rivod::engine
