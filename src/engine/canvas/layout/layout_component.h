#pragma once

#include "engine/canvas/canvas_component.h"
#include "engine/canvas/layout_pass.h"

namespace rivod::engine {

/// The base of components whose presence and settings bear on an automatic layout.
class LayoutComponent : public CanvasComponent {
protected:
    void MarkDirty();

    template <class Value>
    void Change(Value& field, const Value& value) {
        if (field == value) return;
        field = value;
        if (IsActiveAndEnabled()) MarkDirty();
    }

private:
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }
    void OnParentChanged() override;
};

}  // namespace rivod::engine
