/*
 * Keeps a number within a range and places a handle and a fill to match it. Setters pass the
 * number through Allowed, which clamps and rounds, and on to ShowValue, which moves the parts. A
 * press or drag becomes a fraction of the track first, then a value, and ends in SetValue, which
 * alone raises onValueChanged.
 */
#include "engine/canvas/controls/slider.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/finite.h"

namespace rivod::engine {

RIVOD_COMPONENT(Slider, "HostEngine.UI.Slider");

void Slider::Describe(Fields<Slider>& fields) {
    fields.Include<TrackControl>()
        .Add("fillRect", &Slider::m_fillRect)
        .Add("minValue", &Slider::m_minValue)
        .Add("maxValue", &Slider::m_maxValue)
        .Add("wholeNumbers", &Slider::m_wholeNumbers)
        .Add("value", &Slider::m_value)
        .Add("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!AcceptsFinite(Name(), "value", value)) return;
    m_value = Allowed(value);
    ShowValue();
}

float Slider::NormalizedValue() const {
    return InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float fraction) {
    if (!AcceptsFinite(Name(), "normalised value", fraction)) return;
    SetValue(Lerp(m_minValue, m_maxValue, fraction));
}

void Slider::SetMinValue(float value) {
    // A refused bound leaves the old one. A new one can push the value along: with 0.2 in a range
    // from 0 to 1, a least value of 0.5 makes it 0.5 and raises the event.
    if (AcceptsFinite(Name(), "least value", value)) m_minValue = value;
    SetValue(m_value);
}

void Slider::SetMaxValue(float value) {
    if (AcceptsFinite(Name(), "greatest value", value)) m_maxValue = value;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::SetFillRect(Handle<RectTransform> rect) {
    m_fillRect = rect;
    ShowValue();
}

void Slider::OnPointerDown(PointerEventData& event) {
    TrackControl::OnPointerDown(event);
    const std::optional<float> fraction = FractionAt(event);
    if (!IsUsable() || !fraction) return;
    const bool grabbed = IsOverHandle(event);
    // The grip keeps the handle from jumping under the finger. Held at 0.53 with the value at 0.5,
    // it is 0.03, and a drag to 0.73 gives 0.7. A press beside the handle moves the value to the
    // finger.
    m_grip = grabbed ? *fraction - NormalizedValue() : 0;
    if (!grabbed) SetNormalizedValue(*fraction);
}

void Slider::OnDrag(PointerEventData& event) {
    const std::optional<float> fraction = FractionAt(event);
    if (IsUsable() && fraction) SetNormalizedValue(*fraction - m_grip);
}

void Slider::OnAfterRead() {
    m_value = Allowed(m_value);
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (HandleRect()) Cover(*HandleRect(), fraction, fraction);
    if (!m_fillRect) return;
    const Handle<Image> image = m_fillRect->GetComponent<Image>();
    const bool filled = image && image->GetImageType() == ImageType::Filled;
    if (filled) image->SetFillAmount(fraction);
    // A filled image keeps the whole track, because the fill amount already cuts it. Shrinking
    // both would show a quarter at one half.
    Cover(*m_fillRect, 0, filled ? 1 : fraction);
}

float Slider::Allowed(float value) const {
    const float clamped = std::isnan(value) ? m_minValue : Clamp(value, m_minValue, m_maxValue);
    return m_wholeNumbers ? Round(clamped) : clamped;
}

std::optional<float> Slider::FractionAt(const PointerEventData& event) const {
    // Without a handle the fill's parent is the track; with neither there is no fraction, and
    // presses leave the value alone.
    return PointerFraction(HandleRect() ? HandleRect() : m_fillRect, event);
}

}  // namespace rivod::engine
