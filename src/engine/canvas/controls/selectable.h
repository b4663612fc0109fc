#pragma once

#include <memory>

#include "engine/canvas/canvas_component.h"
#include "engine/canvas/events/handlers.h"

namespace rivod::engine {

class Graphic;
class Sprite;

enum class Transition { None, ColorTint, SpriteSwap };
constexpr auto EnumNames(Transition) {
    using enum Transition;
    return Names<Transition>({{"None", None}, {"ColorTint", ColorTint}, {"SpriteSwap", SpriteSwap}});
}

/// What the target graphic's own colour is multiplied by in each state.
struct TintColors {
    static void Describe(Fields<TintColors>& fields);

    Color normal = Color::White();
    Color selected = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    /// In unscaled seconds.
    float fadeDuration = 0.1f;
};

/// What the target image shows in place of its own sprite; null keeps its own.
struct StateSprites {
    static void Describe(Fields<StateSprites>& fields);

    std::shared_ptr<Sprite> selected;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> disabled;
};

/// The base of the controls: a press selects it, and its target graphic shows its state.
class Selectable : public CanvasComponent,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    static void Describe(Fields<Selectable>& fields);

    /// The control's own switch.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Whether it takes input now: it is running, its switch is on and no canvas group forbids it.
    bool IsUsable() const;

    /// By default the graphic on the control's own object.
    Handle<Graphic> TargetGraphic() const { return m_targetGraphic; }
    void SetTargetGraphic(Handle<Graphic> graphic);
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition);
    const TintColors& Colors() const { return m_colors; }
    void SetColors(const TintColors& colors);
    const StateSprites& Sprites() const { return m_sprites; }
    void SetSprites(const StateSprites& sprites);

    /// Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnCanvasGroupChanged() override;

protected:
    // A subclass that overrides one of these calls it too.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFlag(bool& flag, bool value);
    void ShowState(bool fade);
    void ClearState();
    void Show(Color tint, const std::shared_ptr<Sprite>& sprite, float duration);

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    Handle<Graphic> m_targetGraphic;
    TintColors m_colors;
    StateSprites m_sprites;
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_selected = false;
};

}  // namespace rivod::engine
