#pragma once

#include <memory>
#include <optional>

#include "engine/core/asset.h"
#include "engine/core/handle.h"
#include "engine/tween/easing.h"

namespace rivod::engine {

/// What typed tweens, chains and action tasks share. Once started, one runs to its end whether or not anybody holds
/// it, in the frame's tween phase. An error in one of its callbacks is logged and stops it.
class Tweenable : public std::enable_shared_from_this<Tweenable> {
public:
    /// The easing of typed tweens made from now on. At first it is QuartIn.
    static EaseType DefaultEase();
    static void SetDefaultEase(EaseType ease);
    /// Stops every running one without its completion.
    static void StopAll();
    static void StopAllOwnedBy(Handle<Entity> owner);

    virtual ~Tweenable() = default;

    /// From the beginning, also when it is running or over. A tween with neither delay nor duration ends in this call.
    void Start();
    /// Leaves things where they stand and calls no completion; with `complete` it jumps to its end and does.
    void Stop(bool complete = false);
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    /// From Start to its end, pauses included.
    bool IsRunning() const { return m_running; }
    bool IsPaused() const { return m_paused; }

    /// It stops without completion once the owner is destroyed, so its callbacks may capture the owner's `this`.
    void SetOwner(Handle<Entity> owner) { m_owner = owner; }
    void SetOwningAsset(std::shared_ptr<Asset> owner) { m_owningAsset = std::move(owner); }
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }

protected:
    /// For a subclass that has reached its end, before it tells anyone, so that a completion may start it again.
    void MarkEnded();
    /// Changes with every start, stop and end: lets a subclass see that a callback has done one of them.
    unsigned Run() const { return m_run; }

private:
    friend class TweenChain;
    friend class TweenRunner;

    virtual void OnStart() = 0;
    /// Also called with 0 as it starts, to let what takes no time end at once.
    virtual void OnTick(float seconds) = 0;
    /// It has been marked as ended already.
    virtual void OnStop(bool complete) = 0;

    void Begin();
    void Tick(float seconds);
    bool HasLostOwner() const;

    std::optional<Handle<Entity>> m_owner;
    std::shared_ptr<Asset> m_owningAsset;
    unsigned m_run = 0;
    bool m_running = false;
    bool m_paused = false;
    bool m_listed = false;
    /// A chain ticks it, in place of the runner.
    bool m_chained = false;
    bool m_ignoreTimeScale = false;
};

}  // namespace rivod::engine
