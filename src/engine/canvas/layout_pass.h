#pragma once

#include "engine/canvas/rect_transform.h"

/// Automatic layout. Widths are measured from the leaves up and applied from the root down, then heights likewise, so
/// a height may depend on a width. Only active and enabled components take part.
namespace rivod::engine {

/// A component that has a say in the size of its rectangle. A negative size means no opinion.
class LayoutInput {
public:
    /// Called before the sizes are asked for, after the children were measured.
    virtual void MeasureLayout(Axis) {}
    virtual float MinSize(Axis) const { return 0; }
    virtual float PreferredSize(Axis axis) const = 0;
    virtual float FlexibleSize(Axis) const { return -1; }
    /// Among the inputs of one object the highest priority decides, and among equals the largest size.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~LayoutInput() = default;
};

/// A component that sizes its own rectangle (a fitter) or places its children (a group).
class LayoutController {
public:
    /// On one object, fitters are called before groups.
    virtual void ApplyLayout(Axis axis) = 0;
    virtual bool ControlsChildren() const = 0;

protected:
    ~LayoutController() = default;
};

/// What the inputs of an object ask for; 0 without any. The preferred size is at least the minimum.
float LayoutMinSize(const RectTransform& rect, Axis axis);
float LayoutPreferredSize(const RectTransform& rect, Axis axis);
float LayoutFlexibleSize(const RectTransform& rect, Axis axis);

/// Queues the layout that `rect` takes part in: that of its topmost unbroken run of parents with groups, else its own
/// if it has a controller. A layout that is being applied can't be marked. Rectangles call this themselves when they
/// are resized or switched on or off, and when their children change.
void MarkLayoutDirty(Handle<RectTransform> rect);
/// Lays out `root` and the groups below it at once.
void RebuildLayoutNow(Handle<RectTransform> root);

}  // namespace rivod::engine
