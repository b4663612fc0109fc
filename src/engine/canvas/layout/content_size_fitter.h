/*
 * Declares a fitter with one mode per axis that decides whether its rectangle takes on a measured
 * size; setting a different mode queues a layout while the component is active.
 */
#pragma once

#include "engine/canvas/layout/layout_component.h"

namespace rivod::engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
constexpr auto EnumNames(FitMode) {
    using enum FitMode;
    return Names<FitMode>({{"Unconstrained", Unconstrained}, {"MinSize", MinSize}, {"PreferredSize", PreferredSize}});
}

/// Gives its rectangle the size that the text, image or group on the same object asks for.
class ContentSizeFitter : public LayoutComponent, public LayoutController {
public:
    static void Describe(Fields<ContentSizeFitter>& fields);

    FitMode HorizontalFit() const { return m_horizontalFit; }
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetHorizontalFit(FitMode mode) { Change(m_horizontalFit, mode); }
    void SetVerticalFit(FitMode mode) { Change(m_verticalFit, mode); }

    void ApplyLayout(Axis axis) override;
    // False puts the fitter into the first round of a layout pass, so a group on the same object
    // places its children in a rectangle that already has its fitted size.
    bool ControlsChildren() const override { return false; }
    void OnRectChanged() override;

private:
    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace rivod::engine
