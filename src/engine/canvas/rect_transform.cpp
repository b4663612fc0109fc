/*
 * Works out a rectangle from its anchors, pivot, anchored position and size delta within the
 * parent's rectangle, and keeps the local position in step. Setters write these fields and then
 * arrange: the rectangle is placed, and if it came out different it is handed down to the
 * children, a layout is queued and the canvas components are told. Reading takes another path,
 * which first resolves the shorthands into the plain fields and then places this rectangle alone.
 */
#include "engine/canvas/rect_transform.h"

#include "base/log.h"
#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/canvas_component.h"
#include "engine/canvas/layout_pass.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {
namespace {

struct NamedAnchors {
    std::string_view name;
    Vector2 min;
    Vector2 max;
};

constexpr NamedAnchors kPresets[] = {
    {"top-left", {0, 1}, {0, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"stretch-top", {0, 1}, {1, 1}},
    {"stretch-middle", {0, 0.5f}, {1, 0.5f}},
    {"stretch-bottom", {0, 0}, {1, 0}},
    {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-center", {0.5f, 0}, {0.5f, 1}},
    {"stretch-right", {1, 0}, {1, 1}},
};

RectTransform* RectOf(const SceneObject* object) {
    // Null both without an object and for one whose transform isn't a rectangle.
    return object ? dynamic_cast<RectTransform*>(object->GetTransform().Get()) : nullptr;
}

}  // namespace

template <>
struct FieldKind<RectTransform::Authored> {
    static void Read(RectTransform::Authored& field, const base::Json& json, ReadContext& context) {
        ReadValue(field.value, json, context);
        // The flag lets ApplyShorthands tell a value that was read from a default, even when the
        // two are equal.
        field.given = true;
    }
};

template <>
struct FieldKind<RectTransform::Preset> {
    static void Read(RectTransform::Preset& field, const base::Json& json, ReadContext&) {
        const auto preset = std::ranges::find(kPresets, json.AsString(), &NamedAnchors::name);
        if (preset == std::end(kPresets)) throw base::Error("unknown anchor {0}", json.Dump());
        field.anchors = {preset->min, preset->max};
    }
};

template <>
struct FieldKind<RectTransform::Inset> {
    static void Read(RectTransform::Inset& field, const base::Json& json, ReadContext& context) {
        // Anything but a single number is read as four sides, the low ones of both axes first and
        // then the high ones.
        if (!json.IsNumber()) return ReadValue(field.sides.emplace(), json, context);
        float all = 0;
        ReadValue(all, json, context);
        field.sides = Vector4::One() * all;
    }
};

RIVOD_COMPONENT(RectTransform, "HostEngine.RectTransform");

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Add("anchor", &RectTransform::m_preset)
        .Add("anchorMin", &RectTransform::m_anchorMin)
        .Add("anchorMax", &RectTransform::m_anchorMax)
        .Add("pivot", &RectTransform::m_pivot)
        .Add("position", &RectTransform::m_anchoredPosition)
        .Add("size", &RectTransform::m_sizeDelta)
        .Add("inset", &RectTransform::m_inset);
}

Vector2 RectTransform::Size() const {
    return m_rect.Size();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    return m_anchoredPosition.XYZ(LocalPosition().z);
}

Vector2 RectTransform::OffsetMin() const {
    // A position of 50 with a size delta of 100 and a pivot of 0.5 gives a lower offset of 0 and
    // an upper one of 100.
    return m_anchoredPosition - Vector2::Scale(SizeDelta(), Pivot());
}

Vector2 RectTransform::OffsetMax() const {
    return OffsetMin() + SizeDelta();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Write(m_anchorMin.value, anchor);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Write(m_anchorMax.value, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    WriteBoth(m_anchorMin.value, min, m_anchorMax.value, max);
}

void RectTransform::SetPivot(Vector2 pivot) {
    Write(m_pivot.value, pivot);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Write(m_anchoredPosition, position);
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    // Depth isn't part of the anchored position. It is written first, because placing the
    // rectangle carries over the current z, and separately, because the call below does nothing
    // when x and y are unchanged.
    PlaceAt(LocalPosition().WithZ(position.z));
    SetAnchoredPosition(position.XY());
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Write(m_sizeDelta.value, size);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // Passing the other corner unchanged makes this resize the rectangle rather than shift it.
    SetOffsets(offset, OffsetMax());
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    SetOffsets(OffsetMin(), offset);
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The position belongs to the pivot: offsets of 10 and 110 with a pivot of 0.5 give a size of
    // 100 and a position of 60.
    WriteBoth(m_sizeDelta.value, max - min, m_anchoredPosition, min + Vector2::Scale(max - min, Pivot()));
}

void RectTransform::SetSizeKeepingAnchors(Axis axis, float size) {
    Vector2 delta = SizeDelta();
    // The delta is what the anchors' span lacks: in a parent 400 wide with anchors at 0 and 1, a
    // size of 300 needs a delta of -100. With both anchors at one point the delta is the size
    // itself.
    Along(delta, axis) = size - Along(Vector2::Scale(ParentRect().Size(), AnchorMax() - AnchorMin()), axis);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetFromEdge(Edge edge, float inset, float size) {
    // The fields below are assigned directly, without the check that Write makes.
    if (!Accepts({inset, size})) return;
    const Axis axis = edge == Edge::Left || edge == Edge::Right ? Axis::Horizontal : Axis::Vertical;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float pivot = Along(Pivot(), axis);
    Along(m_anchorMin.value, axis) = Along(m_anchorMax.value, axis) = far ? 1 : 0;
    Along(m_sizeDelta.value, axis) = size;
    // An inset of 10 and a size of 100 with a pivot of 0.5 put the pivot at 60 from a left or
    // bottom edge and at -60 from a right or top one.
    Along(m_anchoredPosition, axis) = far ? -inset - size * (1 - pivot) : inset + size * pivot;
    Arrange(ParentRect());
}

void RectTransform::Stretch() {
    m_anchorMin.value = m_sizeDelta.value = m_anchoredPosition = Vector2::Zero();
    m_anchorMax.value = Vector2::One();
    Arrange(ParentRect());
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    const Vector2 min = m_rect.Min();
    const Vector2 max = m_rect.Max();
    return {{{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> corners = LocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

void RectTransform::OnAfterRead() {
    ApplyShorthands();
    // The children hear this next, so nothing has to be passed down.
    Place(ParentRect());
}

void RectTransform::ApplyShorthands() {
    const bool anchored = m_preset.anchors || m_anchorMin.given || m_anchorMax.given;
    if (m_preset.anchors) {
        const auto [min, max] = *m_preset.anchors;
        if (!m_anchorMin.given) m_anchorMin.value = min;
        if (!m_anchorMax.given) m_anchorMax.value = max;
        // The pivot goes to the middle of the preset's anchors, so "top-right" gets (1, 1) and
        // "stretch-top" gets (0.5, 1).
        if (!m_pivot.given) m_pivot.value = (min + max) / 2;
    }
    for (const int axis : {0, 1}) {
        // Where the anchors coincide, the size delta is the full size and insets have no span to
        // work on.
        if (AnchorMin()[axis] == AnchorMax()[axis]) continue;
        if (m_inset.sides) {
            const float low = (*m_inset.sides)[axis];
            const float high = (*m_inset.sides)[axis + 2];
            // Insets of 10 and 30 with a pivot of 0.5 give a delta of -40 and a position of -10,
            // halfway between 10 and -30.
            m_sizeDelta.value[axis] = -low - high;
            m_anchoredPosition[axis] = LerpUnclamped(low, -high, Pivot()[axis]);
        } else if (anchored && !m_sizeDelta.given) {
            // Otherwise the size left in the field would be added to the anchors' span.
            m_sizeDelta.value[axis] = 0;
        }
    }
    // The shorthands count for one reading only; what stayed set would pass for given in the next.
    m_preset = {};
    m_inset = {};
    m_anchorMin.given = m_anchorMax.given = m_pivot.given = m_sizeDelta.given = false;
}

void RectTransform::OnEnable() {
    MarkLayoutDirty(this);
}

void RectTransform::OnDisable() {
    MarkLayoutDirty(this);
}

void RectTransform::OnParentChanged() {
    Arrange(ParentRect());
}

void RectTransform::OnChildrenChanged() {
    if (!IsActiveAndEnabled()) return;
    CanvasBatcher::TreeChangedAt(*Object());
    MarkLayoutDirty(this);
}

void RectTransform::OnLocalPositionWritten() {
    // Reverses the sum in Place, so that a directly written position survives the next arranging.
    m_anchoredPosition = LocalPosition().XY() - AnchorPoint(ParentRect());
}

bool RectTransform::Accepts(Vector2 value) const {
    return AcceptsFinite(Name(), "rectangle", value);
}

void RectTransform::Write(Vector2& field, Vector2 value) {
    if (field.Equals(value) || !Accepts(value)) return;
    field = value;
    Arrange(ParentRect());
}

void RectTransform::WriteBoth(Vector2& first, Vector2 firstValue, Vector2& second, Vector2 secondValue) {
    // Both values are checked before either is stored, so a refusal leaves no half-made change.
    if (!Accepts(firstValue) || !Accepts(secondValue)) return;
    first = firstValue;
    second = secondValue;
    Arrange(ParentRect());
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = RectOf(Object()->ParentView());
    return parent ? parent->m_rect : Rect();
}

Vector2 RectTransform::AnchorPoint(const Rect& parent) const {
    // The reference point lies between the anchors at the pivot's fraction: in a parent from 0 to
    // 400, anchors of 0.25 and 0.75 with a pivot of 0.5 give 200.
    return parent.Min() +
           Vector2::Scale(parent.Size(), AnchorMin() + Vector2::Scale(AnchorMax() - AnchorMin(), Pivot()));
}

bool RectTransform::Place(const Rect& parent) {
    PlaceAt((AnchorPoint(parent) + m_anchoredPosition).XYZ(LocalPosition().z));
    const Vector2 size = Vector2::Scale(parent.Size(), AnchorMax() - AnchorMin()) + SizeDelta();
    // The pivot is the local origin, so a size of 100 with a pivot of 0.25 runs from -25 to 75.
    const Rect rect(-Vector2::Scale(size, Pivot()), size);
    // The position has been written by now, but a mere move returns false: children are placed by
    // this rectangle in local space, which a move doesn't alter.
    if (rect == m_rect || !Accepts(rect.Max())) return false;
    m_rect = rect;
    SetHasChanged(true);
    return true;
}

void RectTransform::Arrange(const Rect& parent) {
    if (!Place(parent)) return;

    // Listeners below may change the tree, so the view is taken anew for each child.
    const SceneObject& object = *Object();
    for (std::size_t i = 0; i < object.ChildView().size(); ++i) {
        if (RectTransform* child = RectOf(object.ChildView()[i])) child->Arrange(m_rect);
    }
    // Inactive objects still pass their rectangle down, so the subtree has current sizes when it
    // is switched on.
    if (!object.ActiveInHierarchy()) return;
    MarkLayoutDirty(this);
    object.ForEachComponent<CanvasComponent>(
        [](CanvasComponent& component) { base::Guarded([&] { component.OnRectChanged(); }); });
}

}  // namespace rivod::engine
