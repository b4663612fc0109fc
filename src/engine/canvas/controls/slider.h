#pragma once

#include "engine/canvas/controls/track_control.h"
#include "engine/core/event.h"

namespace rivod::engine {

/// A number in a range, set by a press or a drag. Without interaction it is a progress bar.
class Slider : public TrackControl {
public:
    static void Describe(Fields<Slider>& fields);

    float Value() const { return m_value; }
    /// Clamps and, for whole numbers, rounds. A change raises onValueChanged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// From 0 to 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    /// The slider drives its anchors or, if it holds a filled image, the fill amount.
    Handle<RectTransform> FillRect() const { return m_fillRect; }
    void SetFillRect(Handle<RectTransform> rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    Event<float> onValueChanged;

private:
    void OnAfterRead() override;
    void ShowValue() override;
    float Allowed(float value) const;
    std::optional<float> FractionAt(const PointerEventData& event) const;

    Handle<RectTransform> m_fillRect;
    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    /// From the value to where the finger holds the handle, as a fraction of the track.
    float m_grip = 0;
};

}  // namespace rivod::engine
