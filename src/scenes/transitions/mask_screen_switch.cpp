/*
 * Copies the finished frame into the mask image's material, whose progress value then controls
 * what shows.
 */
#include "scenes/transitions/mask_screen_switch.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/render/material.h"

namespace rivod {
namespace {

using namespace engine;
using MaskSwitch = UI_MaskScreenSwitch_Update;

constexpr std::string_view kProgress = "_Progress";

}  // namespace

RIVOD_COMPONENT(UI_MaskScreenSwitch_Update, "UI_MaskScreenSwitch_Update");

void MaskSwitch::Describe(Fields<MaskSwitch>& fields) {
    fields.Add("imageMask", &MaskSwitch::m_ImageMask);
}

Routine MaskSwitch::Capture(base::Action<> onCaptured) {
    // The image has to be off until the frame has been drawn, or it would be in its own picture.
    m_ImageMask->Object()->SetActive(false);
    co_await EndOfFrame{};
    // The image may have been destroyed during the wait. The callback still runs then, without a
    // new picture.
    if (m_ImageMask) {
        const auto picture = std::make_shared<Texture2D>(Screen::Width(), Screen::Height(), TextureFormat::RGB24);
        picture->ReadPixels({{}, Screen::Size()});
        m_Material = m_ImageMask->GetMaterial();
        m_ImageMask->Object()->SetActive(true);
        ShowTexture(picture);
    }
    onCaptured();
}

void MaskSwitch::ShowTexture(std::shared_ptr<Texture2D> texture) {
    // Require comes before the assignment, so m_tex keeps its old value if there is no material.
    base::Require(m_Material).SetMainTexture(texture);
    m_tex = std::move(texture);
}

void MaskSwitch::MakeTextureTransparent() {
    ShowTexture(std::make_shared<Texture2D>(1, 1));
    SetStep(0);
}

float MaskSwitch::Step() const {
    return base::Require(m_Material).GetFloat(kProgress);
}

void MaskSwitch::SetStep(float progress) {
    base::Require(m_Material).SetFloat(kProgress, progress);
}

}  // namespace rivod
