/*
 * Turns paths into antialiased colour on a grid of non-premultiplied pixels and encodes the grid
 * as PNG. Fill and Stroke get a coverage mask from Rasterise and hand it to Cover, which picks a
 * colour for the row and passes it to Blend. Shade and Draw go to Blend directly, while Crop only
 * scales the alpha already there. Drawing calls change the picture in place and return it, so the
 * order in a chain is the order of the layers.
 */
#include "paint/picture.h"

#include <stb_image_write.h>

#include <stdexcept>

#include "paint/rasteriser.h"

namespace rivod::art {

Picture::Picture(int width, int height) : m_width(width), m_height(height), m_pixels(width * height, kWhite.Alpha(0)) {}

Picture& Picture::Fill(const Path& path, Paint paint) {
    return Cover(Rasterise(path, 0, m_width, m_height), path, paint);
}

Picture& Picture::Stroke(const Path& path, float width, Paint paint) {
    return Cover(Rasterise(path, width, m_width, m_height), path, paint);
}

// The stroke is centred on the outline, so an edge of 3 needs a width of 6. The fill comes second
// and covers the inner half.
Picture& Picture::Inked(const Path& path, Paint paint, float edge, Color edgeColor) {
    return Stroke(path, 2 * edge, edgeColor).Fill(path, paint);
}

Picture& Picture::InkedStroke(const Path& path, float width, Paint paint, float edge, Color edgeColor) {
    return Stroke(path, width + 2 * edge, edgeColor).Stroke(path, width, paint);
}

Picture& Picture::Shade(const std::function<Color(float, float)>& colorAt) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) Blend(x, y, colorAt((x + 0.5f) / m_width, (y + 0.5f) / m_height));
    }
    return *this;
}

Picture& Picture::Draw(const Picture& other, int x, int y) {
    // Clips to both pictures: with y = -10 the loop starts at row 10 of the other picture, and
    // with no overlap it doesn't run.
    for (int row = std::max(0, -y); row < std::min(other.m_height, m_height - y); ++row) {
        for (int column = std::max(0, -x); column < std::min(other.m_width, m_width - x); ++column) {
            Blend(x + column, y + row, other.At(column, row));
        }
    }
    return *this;
}

Picture& Picture::Crop(const Path& path) {
    const std::vector<std::uint8_t> coverage = Rasterise(path, 0, m_width, m_height);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) m_pixels[i].a *= coverage[i] / 255.f;
    return *this;
}

void Picture::Blend(int x, int y, Color color) {
    const float alpha = std::min(color.a, 1.f);
    // Leaving here also keeps sum above 0 for the division below.
    if (alpha <= 0) return;
    Color& pixel = m_pixels[y * m_width + x];
    const float sum = alpha + pixel.a * (1 - alpha);
    // Mix would blend the alpha too, so Alpha(sum) replaces it. Half-opaque paint on a half-opaque
    // pixel gives a sum of 0.75 and a colour share of 0.5 / 0.75, or two thirds.
    pixel = pixel.Mix(color, alpha / sum).Alpha(sum);
}

Picture& Picture::Cover(const std::vector<std::uint8_t>& coverage, const Path& path, Paint paint) {
    // The gradient spans the path's points, not the stroke's width, so the parts of a stroke
    // beyond them take the end colours. A flat line has no height, hence the minimum of 1 in the
    // divisor.
    float top = m_height;
    float bottom = 0;
    for (const Path::Contour& contour : path.contours) {
        for (const Point point : contour.points) {
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    }
    for (int y = 0; y < m_height; ++y) {
        const Color color = paint.top.Mix(paint.bottom, std::clamp((y - top) / std::max(bottom - top, 1.f), 0.f, 1.f));
        for (int x = 0; x < m_width; ++x) {
            if (const int covered = coverage[y * m_width + x]) Blend(x, y, color.Alpha(color.a * covered / 255));
        }
    }
    return *this;
}

// Filtering mixes a clear pixel's colour into its neighbours, so it takes on theirs.
Color Picture::ColorUnderClearPixel(int x, int y) const {
    Color best = At(x, y);
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, m_height - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, m_width - 1); ++column) {
            if (At(column, row).a > best.a) best = At(column, row);
        }
    }
    return best.Alpha(0);
}

std::string Picture::EncodePng() const {
    // Judged after rounding, so an alpha of 0.999 counts as opaque. The alpha byte is then left
    // out.
    const bool opaque = std::ranges::all_of(m_pixels, [](Color pixel) { return ToByte(pixel.a) == 255; });
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Color color = At(x, y).a > 0 ? At(x, y) : ColorUnderClearPixel(x, y);
            for (const float channel : {color.r, color.g, color.b}) bytes.push_back(ToByte(channel));
            if (!opaque) bytes.push_back(ToByte(color.a));
        }
    }

    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    // A stride of 0 means tightly packed rows. The callback can't capture anything, so png travels
    // as its context pointer.
    if (!stbi_write_png_to_func(append, &png, m_width, m_height, opaque ? 3 : 4, bytes.data(), 0)) {
        throw std::runtime_error("can't encode a picture");
    }
    return png;
}

}  // namespace rivod::art
