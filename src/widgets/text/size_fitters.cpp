/*
 * Fits rectangles to what they hold. One component gathers handles to graphics when it is created,
 * measures those still showing and writes the sum plus an offset into its own rectangle; the other
 * finds a single text at start and follows it in every update. Gathering comes before measuring,
 * so a graphic added later counts only after ForceUpdate has gathered again.
 */
#include "widgets/text/size_fitters.h"

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/text.h"
#include "engine/core/scene_object.h"

namespace rivod {

using engine::Vector2;

RIVOD_COMPONENT(PreferredAutoSize, "PreferredAutoSize");
RIVOD_COMPONENT(ResetWidth, "ResetWidth");

void PreferredAutoSize::Describe(engine::Fields<PreferredAutoSize>& fields) {
    fields.Add("FindImage", &PreferredAutoSize::m_findImage)
        .Add("FindText", &PreferredAutoSize::m_findText)
        .Add("DefaultSize", &PreferredAutoSize::m_defaultSize)
        .Add("Offset", &PreferredAutoSize::m_offset)
        .Add("ApplyWidth", &PreferredAutoSize::m_applyWidth)
        .Add("ApplyHeight", &PreferredAutoSize::m_applyHeight)
        .Add("NeedUpdate", &PreferredAutoSize::m_needUpdate)
        .Add("DelayUpdate", &PreferredAutoSize::m_delayUpdate)
        .Method("ForceUpdate", &PreferredAutoSize::ForceUpdate);
}

void PreferredAutoSize::ForceUpdate() {
    OnCreate();
    OnEnable();
}

void PreferredAutoSize::OnCreate() {
    if (m_findImage) m_images = GetComponentsInChildren<engine::Image>();
    if (m_findText) m_texts = GetComponentsInChildren<engine::Text>();
}

// Fits at once and, with m_delayUpdate, once more a frame later, which picks up sizes that changed
// in between. ForceUpdate also comes through here, possibly on an inactive object, hence the check
// before the routine starts.
void PreferredAutoSize::OnEnable() {
    UpdateSize();
    if (m_delayUpdate && Object()->ActiveInHierarchy()) StartRoutine(UpdateNextFrame());
}

void PreferredAutoSize::OnUpdate() {
    if (m_needUpdate) UpdateSize();
}

engine::Routine PreferredAutoSize::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateSize();
}

void PreferredAutoSize::UpdateSize() {
    const Vector2 measured = Measure();
    // The offset is added on both axes, fitted or not. With only the width applied, a measure of
    // (120, 40), a default of (0, 30) and an offset of (10, 0) give (130, 30).
    const Vector2 size(m_applyWidth ? measured.x : m_defaultSize.x, m_applyHeight ? measured.y : m_defaultSize.y);
    GetRectTransform()->SetSizeDelta(size + m_offset);
}

Vector2 PreferredAutoSize::Measure() const {
    if (!m_findImage && !m_findText && GetTransform()->ChildCount() > 0) {
        const auto child = GetTransform()->Child(0).As<engine::RectTransform>();
        return child ? child->SizeDelta() : Vector2();
    }
    // A graphic on this very object must not count: an image there would add the size written last
    // time, and the rectangle would grow with each update.
    const auto counts = [this](engine::Handle<engine::Graphic> graphic) {
        return graphic && graphic->Object() != Object() && graphic->IsEnabled() &&
               graphic->Object()->ActiveInHierarchy();
    };
    // Widths and heights both add up: two images of 30 by 20 give 60 by 40, not 60 by 20.
    Vector2 sum;
    for (const auto image : m_images) {
        if (counts(image)) sum += image->GetRectTransform()->SizeDelta();
    }
    for (const auto text : m_texts) {
        if (counts(text)) sum += {text->PreferredWidth(), text->PreferredHeight()};
    }
    return sum;
}

void ResetWidth::Describe(engine::Fields<ResetWidth>& fields) {
    fields.Add("offset", &ResetWidth::m_offset)
        .Add("high", &ResetWidth::m_high)
        .Add("setHeight", &ResetWidth::m_setHeight)
        .Add("isMutil", &ResetWidth::m_isMutil);
}

void ResetWidth::OnStart() {
    m_text = GetComponentInChildren<engine::Text>();
    UpdateSize();
}

// Without m_isMutil, m_high is added to the text's height: a text of 100 by 20 with an offset of 8
// and a high of 30 gives 108 by 50. With it, m_high is the whole height, unless m_setHeight is on,
// which copies the text's size and ignores both numbers.
void ResetWidth::UpdateSize() {
    if (!m_text) return;
    Vector2 size = m_text->GetRectTransform()->SizeDelta();
    if (!m_isMutil) {
        size += {m_offset, m_high};
    } else if (!m_setHeight) {
        size = {m_text->PreferredWidth() + m_offset, m_high};
    }
    GetRectTransform()->SetSizeDelta(size);
}

}  // namespace rivod
