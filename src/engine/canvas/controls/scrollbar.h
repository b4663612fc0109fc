#pragma once

#include "engine/canvas/controls/track_control.h"
#include "engine/core/event.h"

namespace rivod::engine {

/// A value from 0 to 1. The handle is dragged; a press beside it moves it a page that way.
class Scrollbar : public TrackControl {
public:
    static void Describe(Fields<Scrollbar>& fields);

    float Value() const { return m_value; }
    /// Clamps. A change raises onValueChanged.
    void SetValue(float value);
    /// The share of the track that the handle covers.
    float Size() const { return m_size; }
    void SetSize(float size);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    Event<float> onValueChanged;

private:
    void ShowValue() override;
    float HandleStart() const;

    float m_value = 0;
    float m_size = 0.2f;
    /// From the handle's start to where the finger holds it, as a fraction of the track.
    float m_grip = 0;
};

}  // namespace rivod::engine
