/*
 * Builds outlines as lists of points, from path text or from ready-made shapes. Curves are broken
 * into short straight pieces as soon as they are read or drawn, so moving, turning and mirroring
 * only ever deal with points. Those operations return changed copies and can be chained. The y
 * axis points down, and angles run clockwise from the top.
 */
#include "paint/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace rivod::art {

namespace {

constexpr int kCurveSteps = 16;
constexpr float kDegreesPerStep = 6;
constexpr float kRadian = std::numbers::pi_v<float> / 180;

// 0 degrees is the top and 90 the right, because x takes the sine and y is subtracted.
Point OnEllipse(Point centre, float radiusX, float radiusY, float degrees) {
    return {centre.x + radiusX * std::sin(degrees * kRadian), centre.y - radiusY * std::cos(degrees * kRadian)};
}

void AppendArc(Path::Contour& contour, Point centre, float radiusX, float radiusY, float from, float to) {
    // Rounds up so that no step exceeds 6 degrees. Both ends are included: a quarter turn has 15
    // steps and 16 points. With `to` below `from` it runs anticlockwise.
    const int steps = static_cast<int>(std::ceil(std::abs(to - from) / kDegreesPerStep));
    for (int i = 0; i <= steps; ++i) {
        contour.points.push_back(OnEllipse(centre, radiusX, radiusY, from + (to - from) * i / steps));
    }
}

// Replaces neighbours by the point at `t` between them until one is left: 0, 10, 20 at 0.5 become
// 5, 15 and then 10. It works for any number of controls and overwrites them, hence the copy.
Point OnBezier(std::vector<Point> points, float t) {
    for (; points.size() > 1; points.pop_back()) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            points[i] = {std::lerp(points[i].x, points[i + 1].x, t), std::lerp(points[i].y, points[i + 1].y, t)};
        }
    }
    return points.front();
}

Path OneContour(Path::Contour contour) {
    Path path;
    path.contours.push_back(std::move(contour));
    return path;
}

template <class Map>
Path Mapped(Path path, Map map) {
    // Only the points change; whether a contour is closed carries over.
    for (Path::Contour& contour : path.contours) std::ranges::transform(contour.points, contour.points.begin(), map);
    return path;
}

}  // namespace

Path::Path(const char* data) {
    std::istringstream text(data);
    const auto readPoint = [&] {
        Point point;
        if (!(text >> point.x >> point.y)) throw std::invalid_argument(std::string("bad path: ") + data);
        return point;
    };
    // A command stays in force until another letter comes, so further numbers repeat it. Text has
    // to begin with a move, since the other commands continue the last contour.
    for (char command = 'M'; !(text >> std::ws).eof();) {
        if (std::isalpha(text.peek())) text >> command;
        if (command == 'M') {
            contours.push_back({{readPoint()}});
            // Further points after a move are lines, as in SVG paths.
            command = 'L';
        } else if (command == 'Z') {
            contours.back().closed = true;
            // Bare numbers after a close start a new contour.
            command = 'M';
        } else if (command == 'L') {
            contours.back().points.push_back(readPoint());
        } else {
            // Any other letter is read as a curve: two more points for a quadratic, three for C.
            // Braces guarantee that the points are read from left to right, which the arguments of
            // a function call would not.
            std::vector<Point> controls{contours.back().points.back(), readPoint(), readPoint()};
            if (command == 'C') controls.push_back(readPoint());
            // Starts at 1 because the curve's first point already ends the contour.
            for (int i = 1; i <= kCurveSteps; ++i) {
                contours.back().points.push_back(OnBezier(controls, static_cast<float>(i) / kCurveSteps));
            }
        }
    }
}

Path Path::Moved(float x, float y) const {
    return Mapped(*this, [=](Point p) { return Point{p.x + x, p.y + y}; });
}

// Scales about the origin, so a shape should be scaled before it is moved into place.
Path Path::Scaled(float scale) const {
    return Mapped(*this, [=](Point p) { return Point{p.x * scale, p.y * scale}; });
}

Path Path::Turned(float degrees, Point about) const {
    const float sin = std::sin(degrees * kRadian);
    const float cos = std::cos(degrees * kRadian);
    // Brings `about` to the origin, turns, and adds it back. With y down, a positive angle turns
    // clockwise, as in OnEllipse.
    return Mapped(Moved(-about.x, -about.y), [=](Point p) {
        return Point{about.x + p.x * cos - p.y * sin, about.y + p.x * sin + p.y * cos};
    });
}

Path Path::Twinned(float x) const {
    // Mirrors across the vertical line at `x`: with a line at 5, a point at 3 lands on 7.
    Path twin = Mapped(*this, [=](Point p) { return Point{2 * x - p.x, p.y}; });
    // Contours that wind the other way would cancel where they overlap.
    for (Contour& contour : twin.contours) std::ranges::reverse(contour.points);
    return *this + twin;
}

Path Path::operator+(const Path& other) const {
    Path sum = *this;
    sum.contours.insert(sum.contours.end(), other.contours.begin(), other.contours.end());
    return sum;
}

Path Circle(float x, float y, float radius) {
    return Ellipse(x, y, radius, radius);
}

Path Ellipse(float x, float y, float radiusX, float radiusY) {
    Path::Contour contour{.closed = true};
    // Stops at 354 degrees, as closing the contour supplies the last piece; going on to 360 would
    // repeat the first point.
    AppendArc(contour, {x, y}, radiusX, radiusY, 0, 360 - kDegreesPerStep);
    return OneContour(contour);
}

Path Arc(float x, float y, float radius, float from, float to) {
    Path::Contour contour;
    AppendArc(contour, {x, y}, radius, radius, from, to);
    return OneContour(contour);
}

Path RoundRect(float x, float y, float width, float height, float radius) {
    const float left = x + radius, right = x + width - radius, top = y + radius, bottom = y + height - radius;
    Path::Contour contour{.closed = true};
    float angle = 0;
    // Goes clockwise from the top right, each corner taking the next quarter turn. The straight
    // sides come from joining one arc's end to the next one's start. The radius must not exceed
    // half the shorter side, or the corners would cross.
    for (const Point corner : {Point{right, top}, {right, bottom}, {left, bottom}, {left, top}}) {
        AppendArc(contour, corner, radius, radius, angle, angle + 90);
        angle += 90;
    }
    return OneContour(contour);
}

Path Star(float x, float y, float outerRadius, float innerRadius, int points) {
    Path::Contour contour{.closed = true};
    for (int i = 0; i < 2 * points; ++i) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        // Tips and notches alternate at equal angles, 36 degrees apart for five points, beginning
        // with a tip at the top.
        contour.points.push_back(OnEllipse({x, y}, radius, radius, 180.f * i / points));
    }
    return OneContour(contour);
}

Path Heart(float x, float y, float radius) {
    // Drawn at a radius of about 1 round the origin, starting from the notch, so the scale is the
    // radius itself.
    return Path(
               "M0 -.45 C.3 -1.15 1.05 -.85 1 -.2 C.95 .3 .3 .7 0 .95 C-.3 .7 -.95 .3 -1 -.2 C-1.05 -.85 -.3 -1.15 0 "
               "-.45Z")
        .Scaled(radius)
        .Moved(x, y);
}

}  // namespace rivod::art
