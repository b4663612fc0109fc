/*
 * Holds the scaling settings of a canvas and turns them into one factor through ScaleFactorFor.
 * The reference resolution, the match mode and the match weight count only when scaling with the
 * screen, and a world-space canvas bypasses the scale mode altogether.
 */
#pragma once

#include "engine/canvas/canvas_component.h"

namespace rivod::engine {

class Canvas;

// The first uses the stored factor as it is, the second compares the canvas's pixels with the
// reference resolution.
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
constexpr auto EnumNames(ScaleMode) {
    using enum ScaleMode;
    return Names<ScaleMode>({{"ConstantPixelSize", ConstantPixelSize}, {"ScaleWithScreenSize", ScaleWithScreenSize}});
}

// Expand takes the smaller of the width and height ratios, Shrink the larger, and the first a
// weighted mean.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
constexpr auto EnumNames(ScreenMatchMode) {
    using enum ScreenMatchMode;
    return Names<ScreenMatchMode>({{"MatchWidthOrHeight", MatchWidthOrHeight}, {"Expand", Expand}, {"Shrink", Shrink}});
}

/// Sets the scale factor of the root canvas on its object. Every setter acts at once.
class CanvasScaler : public CanvasComponent {
public:
    static void Describe(Fields<CanvasScaler>& fields);

    ScaleMode GetScaleMode() const { return m_scaleMode; }
    /// For ConstantPixelSize.
    float ScaleFactor() const { return m_scaleFactor; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    /// 0 follows the width, 1 the height.
    float MatchWidthOrHeight() const { return m_match; }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    /// The scale factor of a world-space canvas, whatever the mode.
    float DynamicPixelsPerUnit() const { return m_dynamicPixelsPerUnit; }
    void SetScaleMode(ScaleMode mode);
    void SetScaleFactor(float factor);
    // A side of zero or less is stored, but makes the screen-dependent factor 1.
    void SetReferenceResolution(Vector2 resolution);
    void SetScreenMatchMode(ScreenMatchMode mode);
    // Stored as given and clamped to [0, 1] only in ScaleFactorFor.
    void SetMatchWidthOrHeight(float match);
    void SetReferencePixelsPerUnit(float pixels);
    void SetDynamicPixelsPerUnit(float pixels);

    float ScaleFactorFor(const Canvas& canvas) const;

private:
    void OnEnable() override;
    void Apply();

    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1;
    Vector2 m_referenceResolution{800, 600};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0;
    float m_referencePixelsPerUnit = 100;
    float m_dynamicPixelsPerUnit = 1;
};

}  // namespace rivod::engine
