/*
 * Writes the values that the canvas tweeners produce into the components of their objects. The
 * timing and interpolation come from ValueTweener, which leaves only Apply to each class. The
 * component is looked up at every Apply, so one that is added later is picked up from then on.
 */
#include "engine/tween/canvas_tweeners.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"

namespace rivod::engine {

RIVOD_COMPONENT(TweenAnchoredPosition, "Glide.TweenAnchoredPosition");
RIVOD_COMPONENT(TweenSize, "Glide.TweenSize");
RIVOD_COMPONENT(TweenColor, "Glide.TweenColor");
RIVOD_COMPONENT(TweenAlpha, "Glide.TweenAlpha");
RIVOD_COMPONENT(TweenFillAmount, "Glide.TweenFillAmount");
RIVOD_COMPONENT(TweenSlider, "Glide.TweenSlider");

void TweenAnchoredPosition::Apply(Vector2 value) {
    if (const auto rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(value);
}

void TweenSize::Apply(Vector2 value) {
    if (const auto rect = GetComponent<RectTransform>()) rect->SetSizeDelta(value);
}

void TweenColor::Apply(Color value) {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetColor(value);
}

// The group takes precedence: when there is one, the graphic's own alpha is left alone.
void TweenAlpha::Apply(float value) {
    if (const auto group = GetComponent<CanvasGroup>()) {
        group->SetAlpha(value);
    } else if (const auto graphic = GetComponent<Graphic>()) {
        // The colour is read afresh each time, so changes that others make to its red, green and
        // blue survive the fade.
        graphic->SetColor(graphic->GetColor().WithAlpha(value));
    }
}

void TweenFillAmount::Apply(float value) {
    if (const auto image = GetComponent<Image>()) image->SetFillAmount(value);
}

void TweenSlider::Apply(float value) {
    if (const auto slider = GetComponent<Slider>()) slider->SetValue(value);
}

}  // namespace rivod::engine
