/*
 * Works out the scale factor of a canvas from its render mode, its pixel size and the settings
 * kept here. Each setter stores its value and then has the canvas on the same object fit itself
 * again, as enabling does. A number that fails the finite check leaves both the setting and the
 * canvas as they were.
 */
#include "engine/canvas/canvas_scaler.h"

#include "engine/canvas/canvas.h"
#include "engine/core/finite.h"
#include "engine/core/scene_object.h"

namespace rivod::engine {

RIVOD_COMPONENT(CanvasScaler, "HostEngine.UI.CanvasScaler");

void CanvasScaler::Describe(Fields<CanvasScaler>& fields) {
    fields.Add("scaleMode", &CanvasScaler::m_scaleMode)
        .Add("scaleFactor", &CanvasScaler::m_scaleFactor)
        .Add("referenceResolution", &CanvasScaler::m_referenceResolution)
        .Add("screenMatchMode", &CanvasScaler::m_screenMatchMode)
        .Add("matchWidthOrHeight", &CanvasScaler::m_match)
        .Add("referencePixelsPerUnit", &CanvasScaler::m_referencePixelsPerUnit)
        .Add("dynamicPixelsPerUnit", &CanvasScaler::m_dynamicPixelsPerUnit);
}

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!AcceptsFinite(Name(), "scale factor", factor)) return;
    m_scaleFactor = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!AcceptsFinite(Name(), "reference resolution", resolution)) return;
    m_referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    m_screenMatchMode = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (!AcceptsFinite(Name(), "match", match)) return;
    m_match = match;
    Apply();
}

void CanvasScaler::SetReferencePixelsPerUnit(float pixels) {
    if (!AcceptsFinite(Name(), "pixels per unit", pixels)) return;
    m_referencePixelsPerUnit = pixels;
    Apply();
}

void CanvasScaler::SetDynamicPixelsPerUnit(float pixels) {
    if (!AcceptsFinite(Name(), "dynamic pixels per unit", pixels)) return;
    m_dynamicPixelsPerUnit = pixels;
    Apply();
}

float CanvasScaler::ScaleFactorFor(const Canvas& canvas) const {
    if (canvas.GetRenderMode() == RenderMode::WorldSpace) return m_dynamicPixelsPerUnit;
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    // Negated so that NaN ends here too, along with zero and negative sides, before anything is
    // divided by them.
    if (!(m_referenceResolution.x > 0 && m_referenceResolution.y > 0)) return 1;

    const Vector2 pixels = canvas.PixelSize();
    // A canvas of 1600 x 600 pixels with a reference of 800 x 600 has the ratios 2 and 1: Expand
    // gives 1, Shrink gives 2, and a match of 0.5 gives about 1.41.
    const float byWidth = pixels.x / m_referenceResolution.x;
    const float byHeight = pixels.y / m_referenceResolution.y;
    if (m_screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (m_screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    // A geometric mean, so that twice the width and half the height cancel out.
    const float match = Clamp01(m_match);
    // A power of 0 is 1, so a match of 0 leaves the width ratio alone and 1 the height ratio.
    return std::pow(byWidth, 1 - match) * std::pow(byHeight, match);
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::Apply() {
    // Without a canvas beside it the scaler just keeps its settings.
    if (const Handle<Canvas> canvas = GetComponent<Canvas>()) canvas->Fit();
}

}  // namespace rivod::engine
