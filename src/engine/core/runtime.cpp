/*
 * Sets up the runtime, drives its frames and takes everything down again. Step advances the clock
 * and, unless paused, calls RunFrame, which interleaves the world's and the scheduler's turns with
 * the systems registered for each phase. The state lives in one State on the main thread; only the
 * posted work has a lock, since other threads add to it, and a system that the constructor
 * registers runs it.
 */
#include "engine/core/runtime.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "base/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace rivod::engine {
namespace {

/// After a stall, physics drops the time that it can't catch up in this many steps.
constexpr int kMostPhysicsSteps = 16;

Runtime* current = nullptr;
// Kept outside State, so that a token can be made or dropped while no runtime exists; atomic,
// because tokens come from several threads.
std::atomic<int> busyCount = 0;

}  // namespace

struct Runtime::State {
    Scheduler scheduler;
    World world;
    // A deque, because a running system may bring another service to life.
    std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(Phase::Count)> systems;
    std::vector<void (*)()> services;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    // Time that the fixed steps have still to use up; less than one step after each frame.
    double physicsTime = 0;
    bool paused = false;
    bool quitRequested = false;
    bool quitting = false;
};

Runtime::Runtime() {
    if (current) throw base::Error("there is a runtime already");
    Time::Reset();
    m_state = std::make_unique<State>();
    // Set only once State stands, so a constructor that throws before this leaves room for another
    // runtime.
    current = this;
    AddSystem(Phase::Completions, [this] {
        std::vector<std::function<void()>> posted;
        {
            const std::lock_guard lock(m_state->postedMutex);
            // Swapped out under the lock and run without it, so that work may call Post itself;
            // what it posts waits for the next frame.
            posted.swap(m_state->posted);
        }
        for (const auto& work : posted) base::Guarded(work);
    });
}

Runtime::~Runtime() {
    m_state->quitting = true;
    pauseChanged = nullptr;
    // Taking a service down may leave objects or further services behind.
    for (;;) {
        m_state->world.DestroyScenes();
        m_state->scheduler.RunFrame();
        m_state->world.FreeMemory();
        if (m_state->services.empty()) break;
        // Taken off the list before it is destroyed, because its destructor may bring up another
        // service. With A and B listed, a B that makes C on its way out leaves A and C, and C goes
        // next.
        const auto destroy = m_state->services.back();
        m_state->services.pop_back();
        destroy();
    }
    m_state->posted.clear();
    m_state.reset();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw base::Error("there is no runtime");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

void Runtime::Step(double seconds) {
    Time::Advance(seconds, m_state->paused);
    if (!m_state->paused) RunFrame();
}

void Runtime::RunFrame() {
    World& world = m_state->world;
    Scheduler& scheduler = m_state->scheduler;

    RunSystems(Phase::Input);
    RunSystems(Phase::InterfaceEvents);
    world.RunStarts();

    double& physicsTime = m_state->physicsTime;
    // A delta of 0.05 s with nothing left over gives two steps of 0.02 s and carries 0.01 s on. A
    // delta of 1 s is cut to 0.32 s, which is 16 steps.
    physicsTime = std::min(physicsTime + Time::Delta(), double{Time::kFixedDelta} * kMostPhysicsSteps);
    for (; physicsTime >= Time::kFixedDelta; physicsTime -= Time::kFixedDelta) {
        world.RunFixedUpdates();
        RunSystems(Phase::Physics);
        scheduler.RunPhysicsStep();
    }

    RunSystems(Phase::Completions);
    world.RunUpdates();
    scheduler.RunFrame();
    for (const Phase phase : {Phase::Tweens, Phase::Navigation, Phase::Animation, Phase::Particles}) RunSystems(phase);
    world.RunLateUpdates();
    for (const Phase phase : {Phase::Sound, Phase::Canvas, Phase::Draw}) RunSystems(phase);
    scheduler.RunEndOfFrame();
    RunSystems(Phase::Present);
    world.RunDestroys();
    world.FreeMemory();
}

void Runtime::RunSystems(Phase phase) {
    const auto& systems = m_state->systems[static_cast<std::size_t>(phase)];
    // Goes by index and reads the size anew each time: a system added to this phase meanwhile
    // would invalidate iterators, and it still runs in this frame.
    for (std::size_t i = 0; i < systems.size(); ++i) base::Guarded(systems[i]);
}

void Runtime::SetPaused(bool paused) {
    if (std::exchange(m_state->paused, paused) == paused) return;
    base::Guarded([&] { pauseChanged(paused); });
    m_state->world.NotifyPause(paused);
}

bool Runtime::IsPaused() const {
    return m_state->paused;
}

void Runtime::RequestQuit() {
    m_state->quitRequested = true;
}

bool Runtime::QuitRequested() const {
    return m_state->quitRequested;
}

void Runtime::Quit() {
    // The flag is set before anyone is told, so a component that calls Quit in answer doesn't
    // start a second round.
    if (!std::exchange(m_state->quitting, true)) m_state->world.NotifyQuit();
}

bool Runtime::IsQuitting() const {
    return m_state->quitting;
}

void Runtime::AddSystem(Phase phase, std::function<void()> work) {
    m_state->systems[static_cast<std::size_t>(phase)].push_back(std::move(work));
}

void Runtime::Post(std::function<void()> work) {
    const std::lock_guard lock(m_state->postedMutex);
    m_state->posted.push_back(std::move(work));
}

void Runtime::AdoptService(void (*destroy)()) {
    m_state->services.push_back(destroy);
}

BusyToken::BusyToken() {
    ++busyCount;
}

BusyToken::~BusyToken() {
    --busyCount;
}

int BusyToken::Count() {
    return busyCount;
}

}  // namespace rivod::engine
