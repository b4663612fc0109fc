/*
 * Stores an interval as its two ends and half its size, in three fields that the setters update
 * separately. SetMin and SetMax derive the opposite end from the stored half size, so a changed
 * size reaches the ends with the next call of either.
 */
#pragma once

#include <string>

#include "base/format.h"

namespace rivod {

/// An interval of degrees. Moving one end moves the other with it; changing the size moves neither.
class AngleBounds {
public:
    AngleBounds() = default;
    AngleBounds(float min, float max) : m_extents((max - min) / 2), m_max(max), m_min(min) {}

    // Follows the half size: after {10, 30} and SetSize(40) it gives 10 + 20 = 30, while the ends
    // still read 10 and 30.
    float center() const { return m_min + m_extents; }
    float min() const { return m_min; }
    float max() const { return m_max; }
    float extents() const { return m_extents; }
    float size() const { return 2 * m_extents; }

    void SetMinMax(float min, float max) { *this = {min, max}; }
    void SetMin(float min) {
        m_min = min;
        m_max = min + size();
    }
    void SetMax(float max) {
        m_max = max;
        m_min = max - size();
    }
    void SetExtents(float extents) { m_extents = extents; }
    void SetSize(float size) { m_extents = size / 2; }

    std::string ToString() const {
        return base::Format("AngleBounds: center[{0}],extents[{1}],min[{2}],max[{3}]", center(), m_extents, m_min,
                            m_max);
    }

private:
    float m_extents = 0;
    float m_max = 0;
    float m_min = 0;
};

}  // namespace rivod
