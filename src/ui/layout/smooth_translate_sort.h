#pragma once

#include "engine/core/core.h"

namespace rivod {

/// Lines its active children up in a row of evenly spaced slots.
class SmoothTranslateSortObj : public engine::Component {
public:
    static void Describe(engine::Fields<SmoothTranslateSortObj>& fields);

    /// At once, or with a short slide.
    void SmoothTranslateSort(bool immediately);

private:
    float m_firstSlot = -640;
    float m_slotWidth = 148;
};

}  // namespace rivod
