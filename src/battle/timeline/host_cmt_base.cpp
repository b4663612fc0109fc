/*
 * Holds the state that commands share: the run's units, whether the command has started and
 * whether it is paused. Init must come first in a run, since it clears what the last run left.
 */
#include "battle/timeline/host_cmt_base.h"

#include "engine/core/core.h"

namespace rivod {

RIVOD_COMPONENT(HostCmtBase, "HostCmtBase");

void HostCmtBase::Describe(engine::Fields<HostCmtBase>& fields) {
    fields.Add("Start", &HostCmtBase::Start).Add("End", &HostCmtBase::End);
}

void HostCmtBase::Init(engine::Handle<HostCmtTimeLineCtrl> timeline) {
    m_started = m_paused = false;
    m_timeline = timeline;
    // The units of an earlier run may be playing somebody else by now.
    m_owner = m_target = nullptr;

    if (!timeline->OwnerActor) return base::LogError("[HostCmtAnimation.Play]no OwnerActor on HostCmtTimeLineCtrl");
    m_owner = timeline->OwnerActor->GetComponent<HostActorCtrl>();
    if (!m_owner) return base::LogError("[HostCmtAnimation.Play]no HostActorCtrl on OwnerActor");
    // A missing target is no error here, and m_target stays empty.
    if (timeline->TargetActor) m_target = timeline->TargetActor->GetComponent<HostActorCtrl>();
}

void HostCmtBase::OnPause(bool pause) {
    if (pause == m_paused) return;
    m_paused = pause;
    OnPauseChanged(pause);
}

void ClockedCommand::Init(engine::Handle<HostCmtTimeLineCtrl> timeline) {
    HostCmtBase::Init(timeline);
    m_failed = false;
    RestartClock();
}

void ClockedCommand::OnUpdate() {
    if (!IsPlaying() || IsPause() || m_failed) return;
    // With frames of 0.02 s, Advance sees 0, 0.02 and 0.04, because the clock is raised after the
    // call.
    m_failed = !base::Guarded([this] { Advance(m_clock); });
    m_clock += engine::Time::Delta();
}

}  // namespace rivod
