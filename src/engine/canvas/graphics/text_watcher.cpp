#include "engine/canvas/graphics/text_watcher.h"

#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/text.h"
#include "engine/render/camera.h"
#include "engine/text/font.h"

namespace rivod::engine {
namespace {

// In the world no glyph lies on the pixel grid. Filtering keeps it sharp while it has between one and two texels for
// each pixel, and a density is kept for as long as that holds.
constexpr float kFewestTexels = 1.05f;
constexpr float kMostTexels = 2.1f;
constexpr float kPreferredTexels = 1.25f;
constexpr float kLowestDensity = 0.25f;
constexpr float kHighestDensity = 4;

/// 0 when the text is not in front of a camera.
float ScreenPixelsPerUnit(const Text& text) {
    const Handle<Canvas> canvas = text.GetCanvas();
    const Handle<Camera> camera = canvas ? canvas->EventCamera() : nullptr;
    if (!camera) return 0;
    const Transform& transform = *text.GetTransform();
    const Vector3 origin = camera->WorldToScreenPoint(transform.Position());
    const Vector3 above = camera->WorldToScreenPoint(transform.TransformPoint(Vector3::Up()));
    return origin.z > 0 || camera->IsOrthographic() ? Vector2::Distance(origin.XY(), above.XY()) : 0;
}

float SuitableDensity(float current, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return current;
    const float texels = current / pixelsPerUnit;
    if (texels >= kFewestTexels && texels <= kMostTexels) return current;
    // Half octaves, so that texts share the glyphs of a few sizes.
    const float density = std::exp2(std::ceil(2 * std::log2(pixelsPerUnit * kPreferredTexels)) / 2);
    return Clamp(density, kLowestDensity, kHighestDensity);
}

}  // namespace

void TextWatcher::Add(Text& text) {
    text.m_watchIndex = static_cast<int>(m_texts.size());
    m_texts.emplace_back(&text);
}

void TextWatcher::Remove(Text& text) {
    const int index = std::exchange(text.m_watchIndex, -1);
    if (index < 0) return;
    m_texts[index] = m_texts.back();
    m_texts.pop_back();
    if (index < std::ssize(m_texts)) m_texts[index]->m_watchIndex = index;
}

void TextWatcher::Check() {
    // Marking a text dirty runs its listeners, which may switch texts on and off.
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        Text& text = *m_texts[i];
        bool outdated = text.m_meshFont && text.m_meshFont->Generation() != text.m_meshGeneration;
        if (text.m_inWorld) {
            const float density = SuitableDensity(text.m_worldDensity, ScreenPixelsPerUnit(text));
            outdated |= std::exchange(text.m_worldDensity, density) != density;
        }
        if (!outdated) continue;
        text.m_meshFont = nullptr;
        base::Guarded([&] { text.SetVerticesDirty(); });
    }
}

}  // namespace rivod::engine
