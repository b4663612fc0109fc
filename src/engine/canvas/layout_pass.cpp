/*
 * Runs the automatic layout. A rebuild measures one axis from the leaves up and applies it from
 * the root down before it turns to the next axis, and both walks descend only below objects with a
 * group. Size queries poll the inputs of one object. Marking climbs to the topmost group concerned
 * and queues it in the canvas updater, whose list of running layouts also keeps a rebuild from
 * nesting in itself.
 */
#include "engine/canvas/layout_pass.h"

#include "base/log.h"
#include "engine/canvas/canvas_updater.h"
#include "engine/canvas/enabled_components.h"
#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

float AskInputs(const RectTransform& rect, Axis axis, float (LayoutInput::*question)(Axis) const) {
    float size = 0;
    int priority = std::numeric_limits<int>::min();
    ForEachEnabled<LayoutInput>(*rect.Object(), [&](const LayoutInput& input) {
        if (input.LayoutPriority() < priority) return;
        const float asked = (input.*question)(axis);
        // An input without an opinion returns before it raises the priority, so one of lower
        // priority can still decide. The negated comparison turns away NaN as well.
        if (!(asked >= 0)) return;
        // A higher priority replaces the size found so far, even with a smaller one: 50 at
        // priority 1 beats 80 at priority 0, while 50 and 70 at the same priority give 70.
        size = input.LayoutPriority() > priority ? asked : std::max(size, asked);
        priority = input.LayoutPriority();
    });
    return size;
}

bool HasGroup(const SceneObject& object) {
    bool found = false;
    ForEachEnabled<LayoutController>(object, [&](const LayoutController& own) { found |= own.ControlsChildren(); });
    return found;
}

void VisitGroupChildren(const SceneObject& object, Axis axis, void (*visit)(const SceneObject&, Axis)) {
    if (!HasGroup(object)) return;
    for (const Handle<Transform> child : object.GetTransform()->Children()) {
        if (child && child->Object()->ActiveInHierarchy()) visit(*child->Object(), axis);
    }
}

void Measure(const SceneObject& object, Axis axis) {
    VisitGroupChildren(object, axis, &Measure);
    ForEachEnabled<LayoutInput>(object, [&](LayoutInput& input) { input.MeasureLayout(axis); });
}

void Apply(const SceneObject& object, Axis axis) {
    // Groups place children by the size of the rectangle, which a fitter on the same object may
    // just have changed.
    for (const bool groups : {false, true}) {
        ForEachEnabled<LayoutController>(object, [&](LayoutController& controller) {
            if (controller.ControlsChildren() == groups) controller.ApplyLayout(axis);
        });
    }
    VisitGroupChildren(object, axis, &Apply);
}

}  // namespace

float LayoutMinSize(const RectTransform& rect, Axis axis) {
    return AskInputs(rect, axis, &LayoutInput::MinSize);
}

float LayoutPreferredSize(const RectTransform& rect, Axis axis) {
    return std::max(LayoutMinSize(rect, axis), AskInputs(rect, axis, &LayoutInput::PreferredSize));
}

float LayoutFlexibleSize(const RectTransform& rect, Axis axis) {
    return AskInputs(rect, axis, &LayoutInput::FlexibleSize);
}

void MarkLayoutDirty(Handle<RectTransform> rect) {
    if (!rect) return;
    const SceneObject* top = rect->Object().Get();
    while (top->ParentView() && HasGroup(*top->ParentView())) top = top->ParentView();
    if (!FindEnabled<LayoutController>(*top)) return;

    const Handle<RectTransform> root = top->GetTransform().As<RectTransform>();
    CanvasUpdater& updater = Service<CanvasUpdater>();
    const auto lacks = [&](const auto& roots) { return std::find(roots.begin(), roots.end(), root) == roots.end(); };
    // Applying a layout resizes rectangles, which then mark themselves; without the check for
    // running layouts, a pass would queue its own root again.
    if (root && lacks(updater.m_runningLayouts) && lacks(updater.m_dirtyLayouts))
        updater.m_dirtyLayouts.push_back(root);
}

void RebuildLayoutNow(Handle<RectTransform> root) {
    std::vector<Handle<RectTransform>>& running = Service<CanvasUpdater>().m_runningLayouts;
    if (!root || std::find(running.begin(), running.end(), root) != running.end()) return;

    running.push_back(root);
    base::Guarded([&] { Service<RectTransformEvents>().reapplyDrivenProperties(root); });
    base::Guarded([&] {
        for (const Axis axis : kAxes) {
            // The handle is tested before each step, since the component callbacks run by an
            // earlier step may have destroyed the root.
            if (root) Measure(*root->Object(), axis);
            if (root) Apply(*root->Object(), axis);
        }
    });
    running.pop_back();
}

}  // namespace rivod::engine
