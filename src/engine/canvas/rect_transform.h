#pragma once

#include <array>
#include <optional>

#include "base/delegate.h"
#include "engine/core/transform.h"

namespace rivod::engine {

enum class Axis { Horizontal, Vertical };
constexpr auto EnumNames(Axis) {
    return Names<Axis>({{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
}
inline constexpr Axis kAxes[] = {Axis::Horizontal, Axis::Vertical};

/// The part of a vector that lies along an axis.
inline float& Along(Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}
inline float Along(const Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

enum class Edge { Left, Right, Top, Bottom };
constexpr auto EnumNames(Edge) {
    return Names<Edge>({{"Left", Edge::Left}, {"Right", Edge::Right}, {"Top", Edge::Top}, {"Bottom", Edge::Bottom}});
}

/// A transform with a rectangle, placed by anchors in its parent's rectangle (an empty one, if the parent has none).
///
/// The rectangle and the local position of this and of everything below are current right after any write, and
/// CanvasComponent::OnRectChanged has been heard by then. A write that is not finite is logged and ignored.
class RectTransform : public Transform {
public:
    static void Describe(Fields<RectTransform>& fields);

    /// In the object's own space, where the pivot is the origin.
    Rect LocalRect() const { return m_rect; }
    Vector2 Size() const;

    Vector2 AnchorMin() const { return m_anchorMin.value; }
    Vector2 AnchorMax() const { return m_anchorMax.value; }
    Vector2 Pivot() const { return m_pivot.value; }
    /// Of the pivot, from the point between the anchors that the pivot picks.
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector3 AnchoredPosition3D() const;
    /// The size less the distance between the anchors.
    Vector2 SizeDelta() const { return m_sizeDelta.value; }
    /// The lower left corner from the lower left anchor, and the upper right corner from the upper right one.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPosition3D(Vector3 position);
    void SetSizeDelta(Vector2 size);
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    /// Sets the real size, whatever the anchors are.
    void SetSizeKeepingAnchors(Axis axis, float size);
    /// Anchors one axis to an edge of the parent, `inset` away from it.
    void SetInsetFromEdge(Edge edge, float inset, float size);
    /// Covers the parent exactly.
    void Stretch();

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;

private:
    /// A field that remembers whether content named it, so that a preset fills in only the rest.
    struct Authored {
        Vector2 value;
        bool given = false;
    };
    /// Anchors and pivot by name, until they are applied.
    struct Preset {
        std::optional<std::array<Vector2, 2>> anchors;
    };
    /// Distances from the parent's anchors (left, bottom, right, top), until they are applied.
    struct Inset {
        std::optional<Vector4> sides;
    };
    friend struct FieldKind<Authored>;
    friend struct FieldKind<Preset>;
    friend struct FieldKind<Inset>;

    void OnAfterRead() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnLocalPositionWritten() override;

    void ApplyShorthands();
    bool Accepts(Vector2 value) const;
    void Write(Vector2& field, Vector2 value);
    void WriteBoth(Vector2& first, Vector2 firstValue, Vector2& second, Vector2 secondValue);
    void SetOffsets(Vector2 min, Vector2 max);
    Rect ParentRect() const;
    Vector2 AnchorPoint(const Rect& parent) const;
    /// Brings the position and the rectangle up to date; true when the rectangle changed.
    bool Place(const Rect& parent);
    /// The same, and passes the news on.
    void Arrange(const Rect& parent);

    Authored m_anchorMin{{0.5f, 0.5f}};
    Authored m_anchorMax{{0.5f, 0.5f}};
    Authored m_pivot{{0.5f, 0.5f}};
    Authored m_sizeDelta{{100, 100}};
    Vector2 m_anchoredPosition;
    Preset m_preset;
    Inset m_inset;
    Rect m_rect{-50, -50, 100, 100};
};

using DrivenPropertiesCallback = base::Delegate<void(Handle<RectTransform>), struct DrivenPropertiesTag>;

/// Reached as Service<RectTransformEvents>().
struct RectTransformEvents {
    /// Raised for a rectangle whose layout controllers are about to apply again the properties that they drive.
    DrivenPropertiesCallback reapplyDrivenProperties;
};

}  // namespace rivod::engine
