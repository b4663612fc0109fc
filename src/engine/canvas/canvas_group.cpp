/*
 * Answers how the enabled groups on an object and above it affect its controls, its pointer hits
 * and its opacity. Nothing is cached here: each query walks the parents again, so a changed group
 * only has to tell those who used the old answer. An alpha that really changed asks for a redraw
 * alone, while a changed flag, enabling and disabling also notify the canvas components below.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/canvas/canvas_batcher.h"
#include "engine/canvas/canvas_list.h"
#include "engine/canvas/enabled_components.h"
#include "engine/core/finite.h"
#include "engine/core/runtime.h"

namespace rivod::engine {
namespace {

/// Visits the enabled groups that reach an object, nearest first.
template <class Visit>
void ForEachReachingGroup(const SceneObject& object, Visit visit) {
    // Tested per object, not per group: when one group ignores its parents, the others on the same
    // object still count.
    bool last = false;
    for (const SceneObject* above = &object; above && !last; above = above->ParentView()) {
        // By the flag alone, since controls ask while a tree is still being enabled.
        above->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (!group.IsEnabled()) return;
            visit(group);
            last |= group.IgnoresParentGroups();
        });
    }
}

}  // namespace

RIVOD_COMPONENT(CanvasGroup, "HostEngine.CanvasGroup");

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::m_alpha)
        .Add("interactable", &CanvasGroup::m_interactable)
        .Add("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachReachingGroup(object, [&](const CanvasGroup& group) { allowed &= group.m_interactable; });
    return allowed;
}

bool CanvasGroup::AllowsHits(const SceneObject& object) {
    bool allowed = true;
    ForEachReachingGroup(object, [&](const CanvasGroup& group) { allowed &= group.m_blocksRaycasts; });
    return allowed;
}

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float alpha = 1;
    // With 0.5 here and 0.5 on the parent the result is 0.25, or 0.5 if the nearer group ignores
    // its parents.
    ForEachReachingGroup(object, [&](const CanvasGroup& group) { alpha *= group.m_alpha; });
    return alpha;
}

void CanvasGroup::SetAlpha(float alpha) {
    if (!AcceptsFinite(Name(), "alpha", alpha)) return;
    alpha = Clamp01(alpha);
    // Compared after clamping, so a group at 1 that is set to 3 asks for no redraw.
    if (std::exchange(m_alpha, alpha) != alpha) Redraw();
}

void CanvasGroup::SetInteractable(bool interactable) {
    SetFlag(m_interactable, interactable);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    SetFlag(m_blocksRaycasts, blocks);
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    SetFlag(m_ignoreParentGroups, ignore);
}

void CanvasGroup::OnEnable() {
    Announce();
}

void CanvasGroup::OnDisable() {
    Announce();
}

void CanvasGroup::SetFlag(bool& flag, bool value) {
    if (std::exchange(flag, value) != value) Announce();
}

// Neither step does anything while the object is inactive in the hierarchy.
void CanvasGroup::Announce() {
    Redraw();
    Broadcast(&CanvasComponent::OnCanvasGroupChanged);
}

void CanvasGroup::Redraw() const {
    if (!Object()->ActiveInHierarchy()) return;
    CanvasBatcher::TreeChangedAt(*Object());
    Service<CanvasList>().TreeChangedBelow(*Object());
}

}  // namespace rivod::engine
