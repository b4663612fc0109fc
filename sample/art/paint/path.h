#pragma once

#include <string_view>
#include <vector>

namespace rivod::art {

/// In pixels, from the top left.
struct Point {
    float x = 0;
    float y = 0;
};

/// Outlines to fill or stroke, with their curves already cut into short lines. Angles are degrees, clockwise from up.
struct Path {
    struct Contour {
        std::vector<Point> points;
        bool closed = false;
    };

    Path() = default;
    /// From SVG path data, of which the absolute M, L, Q, C and Z are known.
    Path(const char* data);  // NOLINT(google-explicit-constructor): drawings are written as text

    Path Moved(float x, float y) const;
    /// About the origin.
    Path Scaled(float scale) const;
    Path Turned(float degrees, Point about) const;
    /// Together with its mirror image about a vertical line.
    Path Twinned(float x) const;
    Path operator+(const Path& other) const;

    std::vector<Contour> contours;
};

Path Circle(float x, float y, float radius);
Path Ellipse(float x, float y, float radiusX, float radiusY);
Path Arc(float x, float y, float radius, float from, float to);
Path RoundRect(float x, float y, float width, float height, float radius);
Path Star(float x, float y, float outerRadius, float innerRadius, int points = 5);
Path Heart(float x, float y, float radius);

}  // namespace rivod::art
