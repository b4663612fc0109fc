/*
 * Renders the cameras into a reduced texture, blurs it and shows it as the backdrop of a panel.
 * Snapshot has to come before Mount, which does nothing without a texture. The texture and the
 * mounted object can be removed separately or together. The material and the template are obtained
 * at first use and again once they are no longer alive.
 */
#include "ui/effects/blur_shot_manager.h"

#include "engine/assets/template.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "resources/resource_manager.h"
#include "ui/root/ui_manager.h"

namespace rivod {
namespace {

using engine::RenderTexture;

constexpr char kTemplatePath[] = "UIPrefab/UI_BlurBackgroundShot";
constexpr char kMountedName[] = "UI_BlurBackgroundShot(Clone)";
constexpr char kSpreadProperty[] = "_DownSampleValue";
constexpr int kDepthBits = 16;

enum Pass { kDownSample, kVertical, kHorizontal };

std::shared_ptr<RenderTexture> NewShotTexture(int downSamples) {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    // The range is checked first, since shifting an int by a negative count or by its full width
    // is undefined. Then the shorter side must keep at least one pixel: 1080 can be halved 10
    // times, which leaves 1, but not 11 times.
    if (downSamples < 0 || downSamples >= std::numeric_limits<int>::digits ||
        std::min(width, height) >> downSamples == 0) {
        throw base::Error("a screen of {0} x {1} can't be halved {2} times", width, height, downSamples);
    }
    return std::make_shared<RenderTexture>(width >> downSamples, height >> downSamples, kDepthBits);
}

/// Makes a child of a panel cover the screen, also where the panel itself keeps to 2:1.
void AdjustAllScreen(engine::RectTransform& rect) {
    // Drops any size of its own relative to the anchors, then moves the left and right edges out
    // by the inset: an inset of 100 adds 200 to the width and nothing to the height.
    rect.SetSizeDelta({});
    const engine::Vector2 margin{UIManager::WideScreenInset(), 0};
    rect.SetOffsetMin(rect.OffsetMin() - margin);
    rect.SetOffsetMax(rect.OffsetMax() + margin);
}

}  // namespace

void BlurShotManager::Snapshot(BlurOptions options) {
    // Made before the member is touched, so a refused size leaves the previous shot in place.
    const auto texture = NewShotTexture(options.DownSampleNum);
    if (const auto world = engine::Camera::Main()) {
        engine::Graphics::RenderInto(*world, texture);
        // Second, so that the interface lies over the world. Without a main camera neither is
        // rendered.
        if (const auto interface = UIManager::UICamera()) engine::Graphics::RenderInto(*interface, texture);
    }
    m_texture = texture;
    Blur(options);
}

void BlurShotManager::Blur(const BlurOptions& options) {
    if (!engine::IsAlive(m_material)) {
        const auto shader = engine::Shader::Find(ShaderName);
        // The shot then stays in m_texture without a blur, and can still be mounted.
        if (!shader) return base::LogError("The shader {0} is missing", ShaderName);
        m_material = std::make_shared<engine::Material>(shader);
    }
    const auto drawn = [this](const RenderTexture& source, Pass pass) {
        // Each pass reads one texture and writes another, so it needs a fresh target of the same
        // size. The caller's `picture` holds the source until the result replaces it.
        const auto result = RenderTexture::Temporary(source.Width(), source.Height(), 0, source.Format());
        result->SetFilter(engine::FilterMode::Bilinear);
        engine::Graphics::Blit(source, result.get(), m_material.get(), pass);
        return result;
    };

    // Divides by two for each halving, in step with the smaller texture: a size of 3 with 2
    // halvings gives 0.75.
    const float spread = std::ldexp(options.BlurSpreadSize, -options.DownSampleNum);
    m_material->SetFloat(kSpreadProperty, spread);
    auto picture = drawn(*m_texture, kDownSample);
    // With 0 iterations or fewer only the first pass is applied. Otherwise the spread grows by 1 a
    // round, for example 0.75, 1.75, 2.75.
    for (int i = 0; i < std::min(options.BlurIterations, kMaxIterations); ++i) {
        m_material->SetFloat(kSpreadProperty, spread + static_cast<float>(i));
        picture = drawn(*picture, kVertical);
        picture = drawn(*picture, kHorizontal);
    }
    // The result goes back into the shot's own texture, which is the one Mount shows.
    engine::Graphics::Blit(*picture, m_texture.get());
}

void BlurShotManager::Mount(engine::Handle<engine::SceneObject> target, float z) {
    // The name doubles as a mark: a target that already has a child so called gets no second
    // image.
    if (!target || !m_texture || target->GetTransform()->Find(kMountedName)) return;
    if (!engine::IsAlive(m_template)) {
        m_template = HostFramework::ResourceManager::LoadFromLocalRes<engine::Template>(kTemplatePath);
    }
    if (!m_template) return;
    m_mounted = engine::Instantiate(m_template->Root(), target->GetTransform());
    m_mounted->SetName(kMountedName);
    // First among its siblings, so that the panel's other children are drawn over it.
    m_mounted->GetTransform()->SetAsFirstSibling();
    m_mounted->GetTransform()->SetLocalPosition({0, 0, z});
    if (const auto rect = m_mounted->GetComponent<engine::RectTransform>()) AdjustAllScreen(*rect);
    m_mounted->GetComponent<engine::RawImage>()->SetTexture(m_texture);
}

void BlurShotManager::Remove() {
    RemoveTexture();
    RemoveBlurObj();
}

void BlurShotManager::RemoveTexture() {
    if (!m_texture) return;
    // Unbound first, so that the texture is not destroyed while it is the active render target.
    RenderTexture::SetActive(nullptr);
    std::exchange(m_texture, nullptr)->Destroy();
}

void BlurShotManager::RemoveBlurObj() {
    // At once, so that the same target can take a new image within the frame.
    engine::DestroyImmediate(std::exchange(m_mounted, nullptr));
}

}  // namespace rivod
