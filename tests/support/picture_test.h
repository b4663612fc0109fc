#pragma once

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace rivod::engine {

inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << color.ToString();
}

}  // namespace rivod::engine

namespace rivod::test {

/// Matches a pixel whose red, green and blue are each within `tolerance` of a colour such as "red" or "#ff8000".
MATCHER_P2(Shows, color, tolerance, std::string("shows ") + color) {
    const engine::Color32 wanted = engine::Color::Parse(color).value();
    return std::max({std::abs(arg.r - wanted.r), std::abs(arg.g - wanted.g), std::abs(arg.b - wanted.b)}) <= tolerance;
}

inline auto Shows(const char* color) {
    return Shows(color, 3);
}

/// An engine that really draws, off screen, but only the frames that the test looks at.
class PictureTest : public EngineTest {
protected:
    explicit PictureTest(int width = 100, int height = 100) {
        engine::Window::Open({.width = width, .height = height, .offScreen = true});
        engine::Graphics::SetDrawOnDemand(true);
    }

    /// Runs a frame and gives its picture, whose Pixel(x, y) counts from the lower left.
    std::shared_ptr<engine::Texture2D> Shoot() {
        Frames();
        return engine::Graphics::CaptureScreen();
    }

    engine::Color32 ShootPixel(int x, int y) { return Shoot()->Pixel(x, y); }
};

}  // namespace rivod::test
