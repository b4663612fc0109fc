#pragma once

#include "engine/canvas/canvas_component.h"

namespace rivod::engine {

/// Fades the graphics of a subtree, and switches its controls and its pointer hits on and off.
class CanvasGroup : public CanvasComponent {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    /// Whether every enabled group that reaches the object leaves its controls usable.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsHits(const SceneObject& object);
    /// The product of their alphas.
    static float AlphaOf(const SceneObject& object);

    float Alpha() const { return m_alpha; }
    bool IsInteractable() const { return m_interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }
    /// Clamped to [0, 1].
    void SetAlpha(float alpha);
    void SetInteractable(bool interactable);
    void SetBlocksRaycasts(bool blocks);
    void SetIgnoreParentGroups(bool ignore);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetFlag(bool& flag, bool value);
    void Announce();
    void Redraw() const;

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace rivod::engine
