/*
 * Converts a path into an 8-bit coverage mask with FreeType. Points become 26.6 fixed-point
 * vectors with y flipped, and go either straight into an outline or through a stroker that
 * produces one. Rasterise then renders that outline into a buffer it owns, using a FreeType
 * library that belongs to the calling thread.
 */
#include "paint/rasteriser.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include <cmath>
#include <stdexcept>

namespace rivod::art {

namespace {

void Check(FT_Error error) {
    if (error != 0) throw std::runtime_error("FreeType could not draw a shape");
}

struct Library {
    Library() { Check(FT_Init_FreeType(&handle)); }
    ~Library() { FT_Done_FreeType(handle); }

    FT_Library handle = nullptr;
};

struct Outline {
    // The view borrows the vectors' memory, so it must not outlive them or be used after they
    // grow.
    FT_Outline View() {
        return {static_cast<short>(ends.size()), static_cast<short>(points.size()), points.data(), tags.data(),
                ends.data()};
    }

    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<short> ends;
};

FT_Pos ToFixed(float pixels) {
    // FreeType counts in 64ths of a pixel: 1.5 pixels become 96.
    return std::lround(pixels * 64);
}

/// FreeType's y runs upwards.
FT_Vector ToFixed(Point point, int height) {
    return {ToFixed(point.x), ToFixed(height - point.y)};
}

Outline Filled(const Path& path, int height) {
    Outline outline;
    for (const Path::Contour& contour : path.contours) {
        for (const Point point : contour.points) outline.points.push_back(ToFixed(point, height));
        // An end is the index of a contour's last point, so two contours of four points give 3 and
        // 7. A contour must have at least one point.
        outline.ends.push_back(static_cast<short>(outline.points.size() - 1));
    }
    // Curves are already cut into lines, so the points all lie on the outline and none is a
    // control point.
    outline.tags.assign(outline.points.size(), FT_CURVE_TAG_ON);
    return outline;
}

Outline Stroked(FT_Library library, const Path& path, float width, int height) {
    FT_Stroker stroker = nullptr;
    Check(FT_Stroker_New(library, &stroker));
    // FreeType takes a radius, which is half the width.
    FT_Stroker_Set(stroker, ToFixed(width / 2), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    for (const Path::Contour& contour : path.contours) {
        FT_Vector at = ToFixed(contour.points.front(), height);
        // The last argument means open: an open contour gets caps, a closed one is joined up.
        FT_Stroker_BeginSubPath(stroker, &at, !contour.closed);
        for (const Point point : contour.points) {
            at = ToFixed(point, height);
            FT_Stroker_LineTo(stroker, &at);
        }
        FT_Stroker_EndSubPath(stroker);
    }

    FT_UInt points = 0;
    FT_UInt contours = 0;
    FT_Stroker_GetCounts(stroker, &points, &contours);
    Outline outline{std::vector<FT_Vector>(points), std::vector<char>(points), std::vector<short>(contours)};
    FT_Outline empty = outline.View();
    // Export appends after the counts it finds. The arrays already have their full size, so the
    // counts must start at 0 for writing to begin at the front.
    empty.n_points = empty.n_contours = 0;
    FT_Stroker_Export(stroker, &empty);
    FT_Stroker_Done(stroker);
    return outline;
}

}  // namespace

std::vector<std::uint8_t> Rasterise(const Path& path, float strokeWidth, int width, int height) {
    // A FreeType library must not be used by several threads at once, and pictures are drawn in
    // parallel.
    thread_local const Library library;
    Outline outline = strokeWidth > 0 ? Stroked(library.handle, path, strokeWidth, height) : Filled(path, height);

    std::vector<std::uint8_t> coverage(width * height);
    // A positive pitch stores the top row first, which is the order callers index.
    const FT_Bitmap bitmap{.rows = static_cast<unsigned>(height),
                           .width = static_cast<unsigned>(width),
                           .pitch = width,
                           .buffer = coverage.data(),
                           .num_grays = 256,
                           .pixel_mode = FT_PIXEL_MODE_GRAY};
    FT_Outline view = outline.View();
    Check(FT_Outline_Get_Bitmap(library.handle, &view, &bitmap));
    return coverage;
}

}  // namespace rivod::art
