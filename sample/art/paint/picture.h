#pragma once

#include <functional>
#include <string>
#include <vector>

#include "paint/path.h"
#include "palette.h"

namespace rivod::art {

/// One colour, or a gradient from the top of a shape to its bottom.
struct Paint {
    Paint(Color color) : top(color), bottom(color) {}  // NOLINT(google-explicit-constructor)
    Paint(Color top, Color bottom) : top(top), bottom(bottom) {}

    Color top;
    Color bottom;
};

/// The house gradient: a colour lit from above.
inline Paint Lit(Color color) {
    return {color.Lighter(0.3f), color};
}

/// Pixels to draw on, clear at first. FreeType rasterises the shapes. Every call gives the picture back.
class Picture {
public:
    Picture(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Picture& Fill(const Path& path, Paint paint);
    /// With round caps and joins.
    Picture& Stroke(const Path& path, float width, Paint paint);
    /// Fills a shape and rings it with an edge, which lies outside it.
    Picture& Inked(const Path& path, Paint paint, float edge = 3, Color edgeColor = kInk);
    Picture& InkedStroke(const Path& path, float width, Paint paint, float edge = 3, Color edgeColor = kInk);
    /// Lays a colour over every pixel. The function gets the pixel's centre, from (0, 0) to (1, 1).
    Picture& Shade(const std::function<Color(float u, float v)>& colorAt);
    Picture& Draw(const Picture& other, int x = 0, int y = 0);
    /// Keeps only what lies inside the path.
    Picture& Crop(const Path& path);

    Color At(int x, int y) const { return m_pixels[y * m_width + x]; }
    void Blend(int x, int y, Color color);

    std::string EncodePng() const;

private:
    Picture& Cover(const std::vector<std::uint8_t>& coverage, const Path& path, Paint paint);
    Color ColorUnderClearPixel(int x, int y) const;

    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

}  // namespace rivod::art
