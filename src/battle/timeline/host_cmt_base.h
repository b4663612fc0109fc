#pragma once

#include <string>

#include "battle/timeline/host_cmt_time_line_ctrl.h"
#include "characters/actor/host_actor_ctrl.h"

namespace rivod {

/// Which of a run's two units a command means.
enum class CmtTarget { SELF, TARGET };

constexpr auto EnumNames(CmtTarget) {
    return engine::Names<CmtTarget>({{"SELF", CmtTarget::SELF}, {"TARGET", CmtTarget::TARGET}});
}

/// One thing that a timeline does during a window of time. Only the timeline calls the virtual operations; the kinds
/// are in battle/commands/. An operation that lacks a unit, a node or a slot throws Error, which the timeline logs.
class HostCmtBase : public engine::Component {
public:
    static void Describe(engine::Fields<HostCmtBase>& fields);

    /// At the beginning of every run, before any command has played.
    virtual void Init(engine::Handle<HostCmtTimeLineCtrl> timeline);
    /// Once for each instance of the template.
    virtual void PreloadSync() {}
    /// Of its effect; empty without one.
    virtual std::string GetPrefabName() const { return {}; }
    /// When the window opens, and again after a jump of the loop.
    virtual void Play() { m_started = true; }
    /// When the window closes, also for a command that never played; or when the run ends inside the window.
    virtual void Stop(bool /*force*/) { m_started = false; }
    virtual void Show(bool /*show*/) {}
    /// Only while it is started. A repeated state is ignored.
    void OnPause(bool pause);

    bool IsPlaying() const { return m_started; }
    bool IsPause() const { return m_paused; }

    // The window, in seconds.
    float Start = 0;
    float End = 1;

protected:
    /// A hidden unit stands this far below its place.
    static constexpr float kHiddenDepth = 1000;

    float Duration() const { return End - Start; }
    HostCmtTimeLineCtrl& Timeline() const { return *m_timeline; }
    HostActorCtrl& Owner() const { return *m_owner; }
    HostActorCtrl& Target() const { return *m_target; }
    HostActorCtrl& Unit(CmtTarget which) const { return which == CmtTarget::TARGET ? Target() : Owner(); }

private:
    virtual void OnPauseChanged(bool /*pause*/) {}

    engine::Handle<HostCmtTimeLineCtrl> m_timeline;
    engine::Handle<HostActorCtrl> m_owner;
    engine::Handle<HostActorCtrl> m_target;
    bool m_started = false;
    bool m_paused = false;
};

/// A command that acts in every frame of the engine, not only of the timeline, while it is started and not paused.
class ClockedCommand : public HostCmtBase {
public:
    /// Restarts the clock, which a jump of the loop does not.
    void Init(engine::Handle<HostCmtTimeLineCtrl> timeline) override;

protected:
    void RestartClock() { m_clock = 0; }

private:
    /// `time` is the scaled seconds that it has acted before this frame. After an error it rests until the next run.
    virtual void Advance(float time) = 0;
    void OnUpdate() final;

    float m_clock = 0;
    bool m_failed = false;
};

}  // namespace rivod
