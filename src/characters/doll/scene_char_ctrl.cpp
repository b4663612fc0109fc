/*
 * Keeps at most one bubble per doll id, as a component on the doll's own node, with an optional
 * countdown beside it. ShowPlayerQuickChat gets the bubble through GetBubbleInfo, writes the word
 * and starts the countdown, which runs on the base's timer manager.
 */
#include "characters/doll/scene_char_ctrl.h"

#include "characters/bubble/bubble_info.h"

namespace rivod {

using engine::Handle;

RIVOD_COMPONENT(SceneCharCtrl, "SceneCharCtrl");

void SceneCharCtrl::Describe(engine::Fields<SceneCharCtrl>& fields) {
    fields.Add("BubbleUIOffset", &SceneCharCtrl::BubbleUIOffset);
}

// ReleaseAll has dropped the timers by the time the bubbles go, so no countdown can fire in
// between; clearing m_bubbleTimers only lets go of the handles.
void SceneCharCtrl::Clear() {
    ReleaseAll();
    for (const auto& [id, bubble] : m_bubbles) {
        if (bubble) bubble->Release3DUI(false);
    }
    m_bubbles.Clear();
    m_bubbleTimers.Clear();
}

Handle<BubbleInfo> SceneCharCtrl::GetBubbleInfo(const std::string& dollId) {
    // A released doll's node lasts until the end of the frame, by when a new doll may have its id.
    Handle<BubbleInfo> bubble = m_bubbles.Get(dollId);
    if (bubble && bubble->GetComponent<DollControl>()->DollObj()) return bubble;
    // The old countdown has to go with the old bubble, or it would later remove the one made
    // below.
    m_bubbles.Remove(dollId);
    ClearHideTimer(dollId);

    const Handle<DollControl> doll = FindDoll(dollId);
    if (!doll) return {};
    bubble = doll->Object()->AddComponent<BubbleInfo>();
    bubble->UIOffset = BubbleUIOffset;
    bubble->RotateSameCamera = true;
    return m_bubbles.Set(dollId, bubble);
}

void SceneCharCtrl::RemoveBubbleInfo(const std::string& dollId) {
    const Handle<BubbleInfo> bubble = m_bubbles.Get(dollId);
    m_bubbles.Remove(dollId);
    if (!bubble) return;
    bubble->Release3DUI(false);
    engine::Destroy(bubble);
}

void SceneCharCtrl::ShowPlayerQuickChat(const std::string& dollId, const std::string& word, float hideTime) {
    const Handle<BubbleInfo> bubble = GetBubbleInfo(dollId);
    if (!bubble) return;
    bubble->EBubbleType = BubbbleTypeEnum::BUBBLE_WORD;
    bubble->SetText(word, {});
    if (!(hideTime > 0)) return;

    ClearHideTimer(dollId);
    // The id is captured by copy, because the caller's string may be gone when the time is up.
    m_bubbleTimers.Set(dollId, m_kTimerMgr.Wait(hideTime, [this, dollId] {
        RemoveBubbleInfo(dollId);
        ClearHideTimer(dollId);
    }));
}

void SceneCharCtrl::ClearHideTimer(const std::string& dollId) {
    m_kTimerMgr.Clear(m_bubbleTimers.Get(dollId));
    m_bubbleTimers.Remove(dollId);
}

}  // namespace rivod
