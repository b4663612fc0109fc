#pragma once

#include <span>
#include <vector>

#include "engine/core/scene_object.h"

namespace rivod {

class BezierCurve;

enum class HandleStyle { Connected, Broken, None };

constexpr auto EnumNames(HandleStyle) {
    using enum HandleStyle;
    return engine::Names<HandleStyle>({{"Connected", Connected}, {"Broken", Broken}, {"None", None}});
}

/// A control point: its object's position, two handles in its own space, and a direction. A zero handle is absent.
class BezierPoint : public engine::Component {
public:
    static void Describe(engine::Fields<BezierPoint>& fields);

    engine::Handle<BezierCurve> Curve() const { return m_curve; }
    /// Leaves its last curve and joins the end of this one.
    void SetCurve(engine::Handle<BezierCurve> curve);

    // The curve notices a move in the next update.
    engine::Vector3 Position() const { return GetTransform()->Position(); }
    void SetPosition(engine::Vector3 position) { GetTransform()->SetPosition(position); }
    engine::Vector3 LocalPosition() const { return GetTransform()->LocalPosition(); }
    void SetLocalPosition(engine::Vector3 position) { GetTransform()->SetLocalPosition(position); }

    engine::Vector3 Direction() const { return m_direction; }
    void SetDirection(engine::Vector3 direction);

    // Towards the previous point, and towards the next. Connected handles mirror each other.
    engine::Vector3 Handle1() const { return m_handle1; }
    void SetHandle1(engine::Vector3 handle) { SetHandle(m_handle1, m_handle2, handle); }
    engine::Vector3 Handle2() const { return m_handle2; }
    void SetHandle2(engine::Vector3 handle) { SetHandle(m_handle2, m_handle1, handle); }

    engine::Vector3 GlobalHandle1() const { return GetTransform()->TransformPoint(m_handle1); }
    void SetGlobalHandle1(engine::Vector3 point) { SetHandle1(GetTransform()->InverseTransformPoint(point)); }
    engine::Vector3 GlobalHandle2() const { return GetTransform()->TransformPoint(m_handle2); }
    void SetGlobalHandle2(engine::Vector3 point) { SetHandle2(GetTransform()->InverseTransformPoint(point)); }

    HandleStyle handleStyle = HandleStyle::Connected;

private:
    friend class BezierCurve;

    void OnUpdate() override;

    void SetHandle(engine::Vector3& handle, engine::Vector3& opposite, engine::Vector3 value);
    void MarkCurveDirty();

    engine::Handle<BezierCurve> m_curve;
    engine::Vector3 m_direction;
    engine::Vector3 m_handle1;
    engine::Vector3 m_handle2;
    engine::Vector3 m_lastPosition;
};

/// A path through control points, joined by cubic, quadratic or straight segments as their handles say.
/// In content, "points" lists them in order.
class BezierCurve : public engine::Component {
public:
    using Point = engine::Handle<BezierPoint>;
    using Vector3 = engine::Vector3;

    static void Describe(engine::Fields<BezierCurve>& fields);

    /// The world position at a share of the length, and the direction there. Throws Error without points; a curve
    /// without length gives its first point.
    Vector3 GetPointAt(float t, Vector3& direction);
    /// Measured again only after a change.
    float Length();
    bool IsDirty() const { return m_dirty; }
    void SetDirty() { m_dirty = true; }

    /// Whether a segment joins the last point to the first.
    bool IsClosed() const { return m_close; }
    void SetClosed(bool close);

    int PointCount() const { return static_cast<int>(m_points.size()); }
    /// Empty for an index out of range.
    Point Item(int index) const;
    bool TryGetPointByIndex(int index, Point& point) const;
    Point LastPoint() const { return Item(PointCount() - 1); }
    /// -1 for a point of another curve.
    int GetPointIndex(Point point) const;
    const std::vector<Point>& GetPoints() const { return m_points; }
    std::vector<Point> GetAnchorPoints() const { return m_points; }

    /// Makes a child object with a new last point.
    Point AddPointAt(Vector3 position, bool isLocal = false);
    void AddPoint(Point point);
    void RemovePoint(Point point);
    /// Destroys the points' objects.
    void ClearPoint();
    /// An index out of range is ignored.
    void ModifyPoint(int index, Vector3 position, Vector3 handle1, Vector3 handle2, bool isLocal);

    static Vector3 GetCubicCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t);
    static Vector3 GetQuadraticCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, float t);
    static Vector3 GetLinearPoint(Vector3 p1, Vector3 p2, float t) { return Vector3::LerpUnclamped(p1, p2, t); }
    static Vector3 GetCatmullRomCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t);
    /// On the Bezier curve of any degree.
    static Vector3 GetPoint(float t, std::span<const Vector3> points);
    /// "n choose i".
    static double BinomialCoefficient(int i, int n);
    /// 1 for a number below 1.
    static double Factoral(int i);
    /// On the segment between two control points. A destroyed one is logged, and gives zero.
    static Vector3 GetPoint(Point p1, Point p2, float t, Vector3& direction);
    static float ApproximateLength(Point p1, Point p2, int resolution);

    /// Samples of each segment, for measuring.
    int resolution = 30;

private:
    void OnAfterRead() override;

    int SegmentCount() const;
    Point SegmentEnd(int segment) const { return m_points[(segment + 1) % m_points.size()]; }

    std::vector<Point> m_points;
    bool m_close = false;
    float m_length = 0;
    bool m_dirty = true;
};

}  // namespace rivod
