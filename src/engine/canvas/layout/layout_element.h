#pragma once

#include "engine/canvas/layout/layout_component.h"

namespace rivod::engine {

/// Overrides the sizes that an object asks of its layout. A negative size leaves that one to the other components.
class LayoutElement : public LayoutComponent, public LayoutInput {
public:
    static void Describe(Fields<LayoutElement>& fields);

    /// The parent's group then neither places the object nor leaves room for it.
    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Change(m_ignoreLayout, ignore); }

    float MinSize(Axis axis) const override { return Along(m_min, axis); }
    float PreferredSize(Axis axis) const override { return Along(m_preferred, axis); }
    float FlexibleSize(Axis axis) const override { return Along(m_flexible, axis); }
    int LayoutPriority() const override { return m_priority; }
    void SetMinSize(Axis axis, float size) { Change(Along(m_min, axis), size); }
    void SetPreferredSize(Axis axis, float size) { Change(Along(m_preferred, axis), size); }
    void SetFlexibleSize(Axis axis, float share) { Change(Along(m_flexible, axis), share); }

private:
    bool m_ignoreLayout = false;
    Vector2 m_min{-1, -1};
    Vector2 m_preferred{-1, -1};
    Vector2 m_flexible{-1, -1};
    int m_priority = 1;
};

}  // namespace rivod::engine
