/*
 * Places a target on a quadratic or cubic curve according to the tween's factor. OnSample passes
 * the factor to SetValue, which gets the point from GetBezierPoint and writes it as an anchored,
 * world or local position. The two curve functions are static and hold no state, so other code can
 * use them without a tween.
 */
#include "ui/effects/tween_bezier.h"

#include "engine/canvas/rect_transform.h"

namespace rivod {
namespace {

constexpr std::size_t kQuadraticPoints = 3;

}  // namespace

RIVOD_COMPONENT(TweenBezier, "Glide.TweenBezier");

void TweenBezier::Describe(engine::Fields<TweenBezier>& fields) {
    fields.Include<Tweener>()
        .Add("target", &TweenBezier::target)
        .Add("path", &TweenBezier::path)
        .Add("isWorld", &TweenBezier::isWorld)
        .Add("isUIRT", &TweenBezier::isUIRT);
}

engine::Handle<TweenBezier> TweenBezier::Begin(engine::Handle<engine::SceneObject> object, bool inInterface,
                                               float duration, float delay) {
    const auto tween = Prepare<TweenBezier>(object, duration, delay);
    // Set before Launch, so that no sample is written as the wrong kind of position.
    tween->isUIRT = inInterface;
    tween->Launch();
    return tween;
}

TweenBezier::Point TweenBezier::Quadratic(float t, Point p0, Point p1, Point p2) {
    // For x values 0, 10 and 40 at t = 0.5 the inner steps give 5 and 25, and the outer one 15.
    // Unclamped steps let a factor outside 0 to 1 overshoot the ends.
    return Point::LerpUnclamped(Point::LerpUnclamped(p0, p1, t), Point::LerpUnclamped(p1, p2, t), t);
}

TweenBezier::Point TweenBezier::Cubic(float t, Point p0, Point p1, Point p2, Point p3) {
    return Point::LerpUnclamped(Quadratic(t, p0, p1, p2), Quadratic(t, p1, p2, p3), t);
}

TweenBezier::Point TweenBezier::GetBezierPoint(float t) const {
    if (path.size() < kQuadraticPoints) throw base::Error("a curve needs three or four points, not {0}", path.size());
    // Points after the fourth are ignored.
    return path.size() == kQuadraticPoints ? Quadratic(t, path[0], path[1], path[2])
                                           : Cubic(t, path[0], path[1], path[2], path[3]);
}

engine::Handle<engine::RectTransform> TweenBezier::TargetRect() const {
    return Moved().As<engine::RectTransform>();
}

void TweenBezier::SetValue(float value) {
    m_value = value;
    // Returns before GetBezierPoint could throw. The value is recorded even so.
    if (path.size() < kQuadraticPoints) return;
    const Point point = GetBezierPoint(value);
    // A target without a rectangle falls through to the choice between world and local.
    if (isUIRT && TargetRect()) return TargetRect()->SetAnchoredPosition3D(point);
    isWorld ? Moved()->SetPosition(point) : Moved()->SetLocalPosition(point);
}

}  // namespace rivod
