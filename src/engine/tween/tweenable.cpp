/*
 * Drives the life cycle that tweens and chains share. Start lists one with the runner and calls
 * Begin, which ends any former run, opens a new one and ticks it with 0; after that the runner or
 * a chain calls Tick until the subclass marks its end or Stop does.
 */
#include "engine/tween/tweenable.h"

#include "base/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_runner.h"

namespace rivod::engine {

namespace {

/// Beyond this, an instant tween waits for the next frame: its completion may be starting it again without end.
constexpr int kMaxStartDepth = 16;

}  // namespace

EaseType Tweenable::DefaultEase() {
    return Service<TweenRunner>().defaultEase;
}

void Tweenable::SetDefaultEase(EaseType ease) {
    Service<TweenRunner>().defaultEase = ease;
}

void Tweenable::StopAll() {
    for (const auto& tween : Service<TweenRunner>().Tweens()) tween->Stop();
}

void Tweenable::StopAllOwnedBy(Handle<Entity> owner) {
    for (const auto& tween : Service<TweenRunner>().Tweens()) {
        if (tween->m_owner && *tween->m_owner == owner) tween->Stop();
    }
}

void Tweenable::Start() {
    m_chained = false;
    Service<TweenRunner>().Add(shared_from_this());
    Begin();
}

void Tweenable::Stop(bool complete) {
    if (!m_running) return;
    // A callback may drop the last outside reference, so the tween holds itself until OnStop has
    // returned.
    const auto keepAlive = shared_from_this();
    // Comes before OnStop, so that a callback calling Stop again returns at once instead of
    // recursing.
    MarkEnded();
    base::Guarded([&] { OnStop(complete && !HasLostOwner()); });
}

void Tweenable::MarkEnded() {
    m_running = false;
    m_paused = false;
    ++m_run;
}

void Tweenable::Begin() {
    Stop();
    m_running = true;
    ++m_run;
    OnStart();

    int& depth = Service<TweenRunner>().startDepth;
    // Completions that start tweens nest Begin inside Tick(0). Sixteen levels get their first tick
    // here; the seventeenth is left running and moves at its next regular tick.
    if (depth >= kMaxStartDepth) return;
    ++depth;
    Tick(0);
    --depth;
}

void Tweenable::Tick(float seconds) {
    // Checked ahead of the pause, so a paused tween ends too when its owner is gone.
    if (HasLostOwner()) Stop();
    if (!m_running || m_paused) return;
    if (!base::Guarded([&] { OnTick(seconds); })) Stop();
}

bool Tweenable::HasLostOwner() const {
    // An owner that was never set is not a lost one: the optional tells the two apart.
    return (m_owner && !*m_owner) || (m_owningAsset && m_owningAsset->IsDestroyed());
}

}  // namespace rivod::engine
