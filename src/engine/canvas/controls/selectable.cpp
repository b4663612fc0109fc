/*
 * Shows a control as disabled, pressed, selected or normal by tinting its target graphic or
 * swapping its sprite. Pointer and selection events keep three flags; ShowState picks the look
 * from them and from IsUsable, and Show applies it by the current transition. Events and a change
 * of interactability fade, while enabling and new settings show at once.
 */
#include "engine/canvas/controls/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprite.h"

namespace rivod::engine {

RIVOD_COMPONENT(Selectable, "HostEngine.UI.Selectable");

void TintColors::Describe(Fields<TintColors>& fields) {
    fields.Add("normal", &TintColors::normal)
        .Add("selected", &TintColors::selected)
        .Add("pressed", &TintColors::pressed)
        .Add("disabled", &TintColors::disabled)
        .Add("fadeDuration", &TintColors::fadeDuration);
}

void StateSprites::Describe(Fields<StateSprites>& fields) {
    fields.Add("selected", &StateSprites::selected)
        .Add("pressed", &StateSprites::pressed)
        .Add("disabled", &StateSprites::disabled);
}

void Selectable::Describe(Fields<Selectable>& fields) {
    fields.Add("interactable", &Selectable::m_interactable)
        .Add("transition", &Selectable::m_transition)
        .Add("targetGraphic", &Selectable::m_targetGraphic)
        .Add("colors", &Selectable::m_colors)
        .Add("sprites", &Selectable::m_sprites)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    const Handle<EventSystem> events = EventSystem::Current();
    // The control is already marked as not interactable here, so a look shown while the selection
    // is dropped is the disabled one.
    if (!interactable && events && events->Selected() == Object()) events->SetSelected({});
    ShowState(true);
}

bool Selectable::IsUsable() const {
    return IsActiveAndEnabled() && m_interactable && CanvasGroup::AllowsInteraction(*Object());
}

// Cleared first, because Show reaches only the current graphic: the old one would keep its tint or
// sprite.
void Selectable::SetTargetGraphic(Handle<Graphic> graphic) {
    ClearState();
    m_targetGraphic = graphic;
    ShowState(false);
}

void Selectable::SetTransition(Transition transition) {
    // Has to run under the old transition. After a change from tint to sprite swap, Show would no
    // longer touch the tint, and it would stay.
    ClearState();
    m_transition = transition;
    ShowState(false);
}

void Selectable::SetColors(const TintColors& colors) {
    m_colors = colors;
    ShowState(false);
}

void Selectable::SetSprites(const StateSprites& sprites) {
    m_sprites = sprites;
    ShowState(false);
}

void Selectable::Select() {
    if (const Handle<EventSystem> events = EventSystem::Current()) events->SetSelected(Object());
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Noted even while unusable, so a control that becomes usable under a held pointer shows as
    // pressed.
    m_pointerDown = true;
    if (IsUsable()) Select();
    ShowState(true);
}

void Selectable::OnPointerUp(PointerEventData&) {
    SetFlag(m_pointerDown, false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    SetFlag(m_pointerInside, true);
}

void Selectable::OnPointerExit(PointerEventData&) {
    SetFlag(m_pointerInside, false);
}

void Selectable::OnSelect(BaseEventData&) {
    SetFlag(m_selected, true);
}

void Selectable::OnDeselect(BaseEventData&) {
    SetFlag(m_selected, false);
}

// What the groups allow is asked anew for each look and not stored, so a change there needs a new
// look.
void Selectable::OnCanvasGroupChanged() {
    ShowState(true);
}

void Selectable::OnCreate() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ShowState(false);
}

void Selectable::OnDisable() {
    // The flags are dropped so that enabling does not start out pressed or selected. ShowState
    // does nothing on a disabled control, hence the direct ClearState.
    m_pointerDown = m_pointerInside = m_selected = false;
    ClearState();
}

void Selectable::SetFlag(bool& flag, bool value) {
    flag = value;
    ShowState(true);
}

void Selectable::ShowState(bool fade) {
    if (!IsActiveAndEnabled()) return;
    const float duration = fade ? m_colors.fadeDuration : 0;
    // The order ranks the looks: unusable beats pressed, and pressed beats selected. A held
    // control whose pointer slides off falls back to selected or normal, and shows as pressed
    // again when the pointer returns.
    if (!IsUsable()) {
        Show(m_colors.disabled, m_sprites.disabled, duration);
    } else if (m_pointerDown && m_pointerInside) {
        Show(m_colors.pressed, m_sprites.pressed, duration);
    } else if (m_selected) {
        Show(m_colors.selected, m_sprites.selected, duration);
    } else {
        Show(m_colors.normal, nullptr, duration);
    }
}

void Selectable::ClearState() {
    Show(Color::White(), nullptr, 0);
}

// The duration counts for tints only; a sprite changes at once. A sprite swap needs an Image as
// the target and does nothing on another graphic.
void Selectable::Show(Color tint, const std::shared_ptr<Sprite>& sprite, float duration) {
    if (m_transition == Transition::ColorTint && m_targetGraphic) {
        m_targetGraphic->CrossFadeTint(tint, duration);
    } else if (const Handle<Image> image = m_targetGraphic.As<Image>();
               image && m_transition == Transition::SpriteSwap) {
        image->SetOverrideSprite(sprite);
    }
}

}  // namespace rivod::engine
