#pragma once

#include <vector>

#include "engine/canvas/controls/scroll_rect.h"

namespace rivod {

/// Bends a horizontal strip into an arc: its items shrink and sink with their distance from an anchor object.
class BottomScrollViewLayout : public engine::Component {
public:
    static void Describe(engine::Fields<BottomScrollViewLayout>& fields);

private:
    void OnUpdate() override;

    engine::Handle<engine::ScrollRect> m_scrollRect;
    engine::Handle<engine::Transform> m_anchor;
    /// The world z of each child, as it was first seen.
    std::vector<float> m_depths;
};

}  // namespace rivod
