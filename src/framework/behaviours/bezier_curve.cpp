/*
 * Samples a path through control points by share of its length. Points and curve refer to each
 * other: a point marks its curve dirty when it moves or its handles change, and the next Length
 * call measures all segments again. GetPointAt uses that total to find the segment for a share,
 * then evaluates it as a cubic, quadratic or straight piece. The static functions hold the curve
 * formulas and need no curve object.
 */
#include "framework/behaviours/bezier_curve.h"

#include "base/log.h"

namespace rivod {

using engine::Vector3;

RIVOD_COMPONENT(BezierPoint, "BezierPoint");
RIVOD_COMPONENT(BezierCurve, "BezierCurve");

void BezierPoint::Describe(engine::Fields<BezierPoint>& fields) {
    fields.Add("handleStyle", &BezierPoint::handleStyle)
        .Add("direction", &BezierPoint::m_direction)
        .Add("handle1", &BezierPoint::m_handle1)
        .Add("handle2", &BezierPoint::m_handle2);
}

// Keeps the point's link and the curve's list in step, which AddPoint and RemovePoint alone don't
// do. Setting the same curve again moves the point to the end.
void BezierPoint::SetCurve(engine::Handle<BezierCurve> curve) {
    if (m_curve) m_curve->RemovePoint(this);
    m_curve = curve;
    if (m_curve) m_curve->AddPoint(this);
}

void BezierPoint::SetDirection(Vector3 direction) {
    if (std::exchange(m_direction, direction) != direction) MarkCurveDirty();
}

void BezierPoint::SetHandle(Vector3& handle, Vector3& opposite, Vector3 value) {
    if (handle == value) return;
    handle = value;
    // Giving a handle to a point without any makes it Broken, so the other stays as it is.
    // Connected mirrors instead: (1, 0, 0) sets the opposite to (-1, 0, 0).
    if (handleStyle == HandleStyle::None) handleStyle = HandleStyle::Broken;
    if (handleStyle == HandleStyle::Connected) opposite = -value;
    MarkCurveDirty();
}

void BezierPoint::OnUpdate() {
    // While the curve is dirty the move isn't recorded; it is compared again once Length has
    // cleared the flag.
    if (!m_curve || m_curve->IsDirty() || Position() == m_lastPosition) return;
    m_lastPosition = Position();
    MarkCurveDirty();
}

void BezierPoint::MarkCurveDirty() {
    if (m_curve) m_curve->SetDirty();
}

void BezierCurve::Describe(engine::Fields<BezierCurve>& fields) {
    fields.Add("points", &BezierCurve::m_points)
        .Add("resolution", &BezierCurve::resolution)
        .Add("close", &BezierCurve::m_close);
}

void BezierCurve::OnAfterRead() {
    for (const Point point : m_points) {
        // The link back isn't among the described fields, so it is restored here. SetCurve would
        // add each point to the list a second time.
        if (point) point->m_curve = this;
    }
}

Vector3 BezierCurve::GetPointAt(float t, Vector3& direction) {
    const auto at = [&direction](Point point) {
        direction = point->Direction();
        return point->Position();
    };
    if (m_points.empty()) throw base::Error("the curve {0} has no points", Name());
    if (t >= 1) return at(m_points.back());
    // Written as a negation so that a NaN share also gives the first point.
    if (!(t > 0 && Length() > 0)) return at(m_points.front());

    float before = 0;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        // Just the total is cached, so each call measures the segments again up to the one it
        // needs.
        const float share = ApproximateLength(m_points[segment], SegmentEnd(segment), resolution) / Length();
        // With segments of length 1 and 3, a share of 0.4 passes the first 0.25 and lands (0.4 -
        // 0.25) / 0.75 = 0.2 into the second. The strict comparison never picks a segment without
        // length, so the division is by more than 0.
        if (before + share > t)
            return GetPoint(m_points[segment], SegmentEnd(segment), (t - before) / share, direction);
        before += share;
    }
    // Reached when rounding leaves the sum of the shares just below `t`.
    return at(m_close ? m_points.front() : m_points.back());
}

float BezierCurve::Length() {
    if (!std::exchange(m_dirty, false)) return m_length;
    m_length = 0;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        m_length += ApproximateLength(m_points[segment], SegmentEnd(segment), resolution);
    }
    return m_length;
}

int BezierCurve::SegmentCount() const {
    // Four points make three segments, or four when closed, the last one leading back to the
    // first. An open curve without points gives -1, and the loops don't run.
    return m_close ? PointCount() : PointCount() - 1;
}

void BezierCurve::SetClosed(bool close) {
    if (std::exchange(m_close, close) != close) SetDirty();
}

BezierCurve::Point BezierCurve::Item(int index) const {
    Point point;
    TryGetPointByIndex(index, point);
    return point;
}

bool BezierCurve::TryGetPointByIndex(int index, Point& point) const {
    const bool exists = index >= 0 && index < PointCount();
    point = exists ? m_points[index] : nullptr;
    return exists;
}

int BezierCurve::GetPointIndex(Point point) const {
    const auto found = std::ranges::find(m_points, point);
    return found == m_points.end() ? -1 : static_cast<int>(found - m_points.begin());
}

BezierCurve::Point BezierCurve::AddPointAt(Vector3 position, bool isLocal) {
    // The number is the count before the point joins, so the first is "Point_00".
    const auto object = engine::SceneObject::Create(base::Format("Point_{0:00}", PointCount()), GetTransform());
    const Point point = object->AddComponent<BezierPoint>();
    isLocal ? point->SetLocalPosition(position) : point->SetPosition(position);
    point->SetCurve(this);
    return point;
}

void BezierCurve::AddPoint(Point point) {
    m_points.push_back(point);
    SetDirty();
}

void BezierCurve::RemovePoint(Point point) {
    std::erase(m_points, point);
    SetDirty();
}

void BezierCurve::ClearPoint() {
    for (const Point point : std::exchange(m_points, {})) {
        if (point) engine::Destroy(point->Object());
    }
}

void BezierCurve::ModifyPoint(int index, Vector3 position, Vector3 handle1, Vector3 handle2, bool isLocal) {
    const Point point = Item(index);
    if (!point) return;
    isLocal ? point->SetLocalPosition(position) : point->SetPosition(position);
    point->SetHandle1(handle1);
    // With connected handles the second call wins: handle1 ends up as the mirror of `handle2`.
    point->SetHandle2(handle2);
}

Vector3 BezierCurve::GetCubicCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    // Repeated interpolation: two quadratics over neighbouring points are blended by the same `t`.
    return Vector3::Lerp(GetQuadraticCurvePoint(p1, p2, p3, t), GetQuadraticCurvePoint(p2, p3, p4, t), t);
}

Vector3 BezierCurve::GetQuadraticCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return Vector3::Lerp(Vector3::Lerp(p1, p2, t), Vector3::Lerp(p2, p3, t), t);
}

// Runs from `p2` at 0 to `p3` at 1; the outer points just shape the bend.
Vector3 BezierCurve::GetCatmullRomCurvePoint(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
    const Vector3 square = 2 * p1 - 5 * p2 + 4 * p3 - p4;
    const Vector3 cube = -p1 + 3 * p2 - 3 * p3 + p4;
    return 0.5f * (2 * p2 + (p3 - p1 + (square + cube * t) * t) * t);
}

Vector3 BezierCurve::GetPoint(float t, std::span<const Vector3> points) {
    const double share = engine::Clamp01(t);
    const int degree = static_cast<int>(points.size()) - 1;
    Vector3 sum;
    for (int i = 0; i <= degree; ++i) {
        // The weights sum to 1; three points at 0.5 get 0.25, 0.5 and 0.25. At share 0 the first
        // point gets weight 1, as pow(0, 0) is 1.
        const double weight = BinomialCoefficient(i, degree) * std::pow(share, i) * std::pow(1 - share, degree - i);
        sum += points[i] * static_cast<float>(weight);
    }
    return sum;
}

double BezierCurve::BinomialCoefficient(int i, int n) {
    return Factoral(n) / (Factoral(i) * Factoral(n - i));
}

double BezierCurve::Factoral(int i) {
    // Gamma of i + 1 is the factorial, so 5 gives 120. Rounding removes the floating-point error,
    // and above 170 a double overflows to infinity.
    return i < 1 ? 1 : std::round(std::tgamma(i + 1.0));
}

Vector3 BezierCurve::GetPoint(Point p1, Point p2, float t, Vector3& direction) {
    if (!p1 || !p2) {
        base::LogError(p1 ? "p2 == null" : "p1 == null");
        return direction = {};
    }
    // Blended from the directions stored in the points; it isn't the tangent of the curve.
    direction = Vector3::Lerp(p1->Direction(), p2->Direction(), t);
    const Vector3 from = p1->Position(), to = p2->Position();
    const bool leaves = p1->Handle2() != Vector3::Zero(), arrives = p2->Handle1() != Vector3::Zero();
    if (leaves && arrives) return GetCubicCurvePoint(from, p1->GlobalHandle2(), p2->GlobalHandle1(), to, t);
    if (leaves) return GetQuadraticCurvePoint(from, p1->GlobalHandle2(), to, t);
    if (arrives) return GetQuadraticCurvePoint(from, p2->GlobalHandle1(), to, t);
    return GetLinearPoint(from, to, t);
}

// Adds up straight chords, so a bend measures slightly short and a higher resolution comes closer.
// A straight segment of length 6 at resolution 30 is 30 chords of 0.2. With a missing point the
// result is 0.
float BezierCurve::ApproximateLength(Point p1, Point p2, int resolution) {
    Vector3 direction;
    Vector3 last = GetPoint(p1, p2, 0, direction);
    float length = 0;
    for (int i = 0; p1 && p2 && i < resolution; ++i) {
        const Vector3 next = GetPoint(p1, p2, static_cast<float>(i + 1) / static_cast<float>(resolution), direction);
        length += Vector3::Distance(std::exchange(last, next), next);
    }
    return length;
}

}  // namespace rivod
