/*
 * Fits cameras composed for a design size to the actual screen. Both routes start from the ratio
 * of design aspect to screen aspect: above 1 the field of view grows, otherwise the split camera
 * narrows its viewport instead. Each camera carries a flag so that it is fitted once.
 */
#include "characters/camera/camera_fitting.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace rivod {
namespace {

/// Above 1 on a screen that is narrower than the design, whichever way the device is held.
float DesignOverScreenAspect(float designWidth, float designHeight) {
    const engine::Vector2 screen = engine::Screen::Size();
    // Taking the shorter side over the longer makes portrait and landscape equal. A 1334x750
    // design on 1024x768 gives 1.779 * 0.75, about 1.33. A zero-sized screen or design yields no
    // usable ratio and counts as 1.
    const float ratio = designWidth / designHeight * std::min(screen.x, screen.y) / std::max(screen.x, screen.y);
    return engine::IsFinite(ratio) && ratio > 0 ? ratio : 1;
}

void Widen(engine::Camera& camera, float rate) {
    // The rate scales the tangent of the half angle, not the angle: 60 degrees at 1.33 becomes
    // about 75, not 80.
    const float halfHeight = std::tan(camera.FieldOfView() / 2 * engine::kDegToRad);
    camera.SetFieldOfView(2 * std::atan(halfHeight * rate) * engine::kRadToDeg);
}

}  // namespace

RIVOD_COMPONENT(AdjustCamFovCfg, "AdjustCamFovCfg");
RIVOD_COMPONENT(AdjustSplitCamera, "AdjustSplitCamera");

void AdjustCamFovCfg::Describe(engine::Fields<AdjustCamFovCfg>& fields) {
    fields.Add("DefaultWidth", &AdjustCamFovCfg::DefaultWidth)
        .Add("DefaultHeight", &AdjustCamFovCfg::DefaultHeight)
        .Add("m_IsAdjust", &AdjustCamFovCfg::IsAdjust);
}

void AdjustCameraFovCtrl::OnCameraChange(engine::Handle<engine::Camera> camera) {
    if (!camera) return base::LogError("_kCamera == null");
    const auto design = camera->GetComponent<AdjustCamFovCfg>();
    if (!design || std::exchange(design->IsAdjust, true)) return;
    const float ratio = DesignOverScreenAspect(design->DefaultWidth, design->DefaultHeight);
    if (ratio > 1) m_fAdjustHFovRate = ratio;
    Widen(*camera, m_fAdjustHFovRate);
}

void AdjustSplitCamera::Describe(engine::Fields<AdjustSplitCamera>& fields) {
    fields.Add("DefaultWidth", &AdjustSplitCamera::DefaultWidth)
        .Add("DefaultHeight", &AdjustSplitCamera::DefaultHeight)
        .Add("isAdjust", &AdjustSplitCamera::m_isAdjust);
}

void AdjustSplitCamera::OnCreate() {
    const auto camera = GetComponent<engine::Camera>();
    if (!camera || std::exchange(m_isAdjust, true)) return;
    const float ratio = DesignOverScreenAspect(DefaultWidth, DefaultHeight);
    if (ratio > 1) return Widen(*camera, ratio);

    engine::Rect viewport = camera->Viewport();
    // Shrinks the viewport towards the middle of the screen. At ratio 0.8, x 0 and width 0.5
    // become 0.1 and 0.4.
    viewport.x = viewport.x * ratio + (1 - ratio) / 2;
    viewport.width *= ratio;
    camera->SetViewport(viewport);
}

}  // namespace rivod
